#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json.h"
#include "engine/core/files.h"

/// The game's files in the data folder, which it may share with files that are not its own.
namespace sh::SaveFolder {

inline constexpr std::string_view kIntFile = "dataInt1.dat";
inline constexpr std::string_view kFloatFile = "dataFloat1.dat";
inline constexpr std::string_view kStringFile = "dataString1.dat";
inline constexpr std::string_view kBoolFile = "dataBool1.dat";
inline constexpr std::string_view kLongFile = "dataLong1.dat";
inline constexpr std::string_view kVector3File = "dataVector31.dat";
inline constexpr std::string_view kKeyListFile = "gameStateKeys.dat";
inline constexpr std::string_view kLegacyStateFile = "gameStateData.dat";

/// The sub-folder that damaged files are moved to.
inline constexpr std::string_view kDamagedFolder = "damaged";

/// No save of the game comes near this size. A larger file is damage, and is set aside unread: read and parsed, it
/// would hold up the start for long and take gigabytes.
inline constexpr std::size_t kLargestFile = 1 << 20;

/// How long, in real seconds, a folder that cannot be read is waited for before the game gives up on it.
inline double patience = 10;

std::filesystem::path PathOf(std::string_view file);

/// The name of the file that holds a game-state key's text.
std::string FileOfKey(std::string_view key);

/// The game-state keys that have a file, or one that waits to be written, in a fixed order.
std::vector<std::string> SavedKeys();

/// Runs `read`, which reads the game's files, again and again until it meets no file or folder that cannot be read,
/// as when the folder is on a network or is moved away for a moment. After `patience`, or when the game has already
/// given up, nothing is written, moved or deleted for the rest of the run, since it would replace what could not be
/// read with what the game made up in its place.
/// The first read also notes which folder the path names. Once it names another, as when a drive is mounted over it
/// or another folder is renamed into its place, the game gives up on it as well: what it would write there would
/// replace a save that it never read. A folder that is moved away and back is still the same. An empty folder made
/// anew where the deleted one was is taken with the whole save (see `TakeEmptyFolder`), but given up on by a read: the
/// save is not there.
void ReadPatiently(const std::function<void()>& read);

/// Makes the read under way in `ReadPatiently` go round again: what it names could not be read, for that reason.
void NoteReadError(std::string_view what, const std::error_code& error);

/// Why the game gave up on its files; empty while it has not. Looks first whether the path still names the folder
/// that the game opened.
const std::string& ReadError();

/// Whether the game gave up because the path came to name another folder.
bool FolderWasReplaced();

/// Whether the folder that the game opened has been deleted and an empty one made in its place, as the player would
/// to mend it, which the game may take with the whole save (`TakeEmptyFolder`). Until then nothing is written there.
bool HasEmptyFolderToTake();

/// What taking an empty folder came to.
enum class Taken {
    No,         ///< Nothing was taken: there was none, it is another's, or the files could not be written.
    WithFiles,  ///< It holds all of the files now.
    Empty,      ///< As its parent cannot be written, it was taken as it is, and the files are still to be written.
};
struct Taking {
    Taken taken = Taken::No;
    std::error_code error;  ///< Why the files could not be written.
};

/// Takes the empty folder made in place of the deleted one, claimed as the first was, so that no second copy of the
/// game uses it too, and puts `files`, by name and text, in it in one step: they are written into a new folder beside
/// it, which then takes its place. So a game that ends meanwhile leaves the empty folder or the whole save. Where the
/// parent cannot be written, the folder is taken as it is. One that another copy has claimed, or that holds anything,
/// is given up on.
Taking TakeEmptyFolder(const std::vector<std::pair<std::string, std::string>>& files, Flush flush);

/// Whether any file of the game is there.
bool HasSave();

/// Deletes the game's files, and nothing else.
void DeleteSave();

/// Deletes one file of the game.
void Delete(std::string_view file);

/// Moves a file out of the way, so that the next save does not overwrite what may still be rescued from it.
void SetAside(std::string_view file);

/// Replaces the text of a file in the data folder or below it, as `WriteFileAtomically` does, unless the game has
/// given up on the folder. Whatever stands at the temporary name and cannot be removed, as a folder, is set aside and
/// the write tried again. Says why a write failed; one that the game would not make fails as cancelled.
/// Like every change that the game makes in the folder, it goes through the folder that the game holds open, and only
/// while the path names it: nothing reaches a folder made anew at the path before the game has taken it, nor one that
/// is moved away.
FileWrite Replace(std::string_view file, std::string_view text, Flush flush = Flush::Yes);

/// Makes a sub-folder of the data folder; one that is there already is no error.
std::error_code MakeFolder(std::string_view name);

/// Adds to the end of a plain file in the data folder or below it, as `AppendToFile` does. False when nothing was
/// added.
bool Append(std::string_view file, std::string_view text, std::size_t mostBytes);

/// What a player can make of a failed write ("the disk is full"): what is wrong, not which call went wrong.
std::string InPlayersWords(const std::error_code& error);

/// The file's text, or the newer one that waits to be written in its place (see `SaveOrder`); nothing when it is
/// missing, was damaged and set aside, or could not be read.
std::optional<std::string> ReadText(std::string_view file);

/// The JSON of a saved text; nothing when it is not JSON or holds a number that no game could have reached.
std::optional<Node> ParseSavedText(std::string_view text);

/// The record or plain number in a saved text. A record may refuse its values through `bool IsSound() const`.
template <class Record>
std::optional<Record> Parse(std::string_view text) {
    const std::optional<Node> node = ParseSavedText(text);
    if (!node || !(std::is_arithmetic_v<Record> ? node->IsScalar() : node->IsMap())) return std::nullopt;
    std::optional<Record> record = ReadSaved<Record>(*node);
    if constexpr (requires { record->IsSound(); }) {
        if (record && !record->IsSound()) return std::nullopt;
    }
    return record;
}

/// The record in a file; nothing when it is missing, or unreadable and was set aside.
template <class Record>
std::optional<Record> Read(std::string_view file) {
    const std::optional<std::string> text = ReadText(file);
    if (!text) return std::nullopt;
    std::optional<Record> record = Parse<Record>(*text);
    if (!record) SetAside(file);
    return record;
}

}  // namespace sh::SaveFolder
