#include "game/foundation/saving/save_folder.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/open_folder.h"
#include "engine/scene/engine.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/save_order.h"

namespace sh::SaveFolder {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKeyPrefix = "gs-";
constexpr std::string_view kKeySuffix = ".json";
constexpr std::array kFixedFiles{kIntFile,  kFloatFile,   kStringFile,  kBoolFile,
                                 kLongFile, kVector3File, kKeyListFile, kLegacyStateFile};

struct ReadTrouble : System {
    std::string error;      ///< The first that the read under way met.
    std::string givenUp;    ///< Why nothing is written any more.
    bool replaced = false;  ///< Whether that is because the path names another folder.
    /// The folder that the game found at the path first, or took in its place. Held open, so that no folder made
    /// anew there later can have its identity, and written through, so that nothing reaches such a folder before the
    /// game has taken it.
    OpenFolder opened;
};

ReadTrouble& Trouble() {
    return Use<ReadTrouble>();
}

bool HasGivenUp() {
    return !Trouble().givenUp.empty();
}

/// What the game is about to do in its folder, which decides what it makes of an empty folder that stands there in
/// place of its own.
enum class Act {
    Look,  ///< Leave it alone until the save order takes it with the whole save (`TakeEmptyFolder`).
    Read,  ///< Give up on it: what is read there has to be the game's own save.
};

void GiveUpOnAnotherFolder(std::string why) {
    Trouble().givenUp = std::move(why);
    Trouble().replaced = true;
    Log::Error("SaveFolder: {}, and will leave it as it is", Trouble().givenUp);
}

/// What stands at the path, where it does not name the folder that the game holds.
enum class Standing {
    Nothing,       ///< Nothing, not even a link: what was there a moment ago has gone again.
    EmptyInPlace,  ///< An empty folder made where the game's own was deleted, as when the player made it anew.
    Another,       ///< Someone else's folder, or a link.
};

/// An empty folder of its own, not a link, made where the game's deleted folder was, stands in its place. One that is
/// merely moved away may come back, and any other folder in its place is someone else's. On another device, an empty
/// folder is a drive mounted there.
Standing WhatStandsAt(const fs::path& folder) {
    const OpenFolder& opened = Trouble().opened;
    const OpenFolder there(folder, OpenFolder::Links::Refuse);
    if (!there) return there.Error() == std::errc::no_such_file_or_directory ? Standing::Nothing : Standing::Another;
    const bool inPlace = opened.IsDeleted() && there.Identity().device == opened.Identity().device;
    return inPlace && there.IsEmpty() ? Standing::EmptyInPlace : Standing::Another;
}

bool IsEmptyFolderInItsPlace(const fs::path& folder) {
    return Trouble().opened.IsDeleted() && WhatStandsAt(folder) == Standing::EmptyInPlace;
}

void GiveUpOnTheFolderThere(const fs::path& folder) {
    GiveUpOnAnotherFolder(fmt::format("{} is no longer the folder that the game opened", folder.string()));
}

/// Whether the game may still write, move and delete in its folder. It gives up on it once the path names another
/// folder than the one it found there first, as when a drive is mounted over it: what the game writes would replace
/// a save that it never read. An empty folder made anew where a deleted one was holds no save: it waits there for the
/// save order to take it (`TakeEmptyFolder`).
/// A folder that is away for a moment is not given up on here; writing into it fails.
bool MayChange(Act act = Act::Look) {
    if (HasGivenUp()) return false;
    const fs::path& folder = Engine::Current().DataFolder();
    const std::optional<FileIdentity> now = IdentityAt(folder);
    if (!now) return true;
    ReadTrouble& trouble = Trouble();
    if (!trouble.opened) trouble.opened = OpenFolder(folder);
    if (!trouble.opened || trouble.opened.Identity() == *now) return true;
    switch (WhatStandsAt(folder)) {
        case Standing::Nothing: return true;
        case Standing::EmptyInPlace:
            if (act == Act::Look) return false;
            break;
        case Standing::Another: break;
    }
    GiveUpOnTheFolderThere(folder);
    return false;
}

/// Whether the path names the folder that the game holds.
bool PathNamesItsFolder() {
    const OpenFolder& opened = Trouble().opened;
    return opened && IdentityAt(Engine::Current().DataFolder()) == opened.Identity();
}

/// The folder to write in: the game's own, while the path names it. Nothing is written into one that is away for a
/// moment or deleted, although the game holds it open. An empty one made in place of a deleted one is taken first,
/// with the whole save, unless a write of the order is under way, which takes it at its next pass.
const OpenFolder* FolderToChange() {
    if (!HasGivenUp() && IsEmptyFolderInItsPlace(Engine::Current().DataFolder())) SaveOrder::TakeNewFolder(Flush::Yes);
    return MayChange() && PathNamesItsFolder() ? &Trouble().opened : nullptr;
}

const FileWrite kGivenUp{std::make_error_code(std::errc::operation_canceled)};
const FileWrite kGone{std::make_error_code(std::errc::no_such_file_or_directory)};

/// Why nothing can be written now.
FileWrite Unwritable() {
    return HasGivenUp() ? kGivenUp : kGone;
}

/// Whether anything stands at the path; a link counts, wherever it points.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

/// The names in the data folder. A folder that cannot be listed is a read error, not an empty folder.
std::set<std::string> Listing() {
    const fs::path& folder = Engine::Current().DataFolder();
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        names.insert(entry->path().filename().string());
    }
    if (error) NoteReadError(folder.string(), error);
    return names;
}

/// The game-state keys whose files are among `names`, or wait to be written.
std::vector<std::string> KeysAmong(std::set<std::string> names) {
    for (std::string& file : SaveOrder::StagedFiles()) names.insert(std::move(file));

    std::vector<std::string> keys;
    for (const std::string& name : names) {
        if (!name.starts_with(kKeyPrefix) || !name.ends_with(kKeySuffix)) continue;
        keys.push_back(name.substr(kKeyPrefix.size(), name.size() - kKeyPrefix.size() - kKeySuffix.size()));
    }
    return keys;
}

std::vector<std::string> SaveFiles() {
    const std::set<std::string> names = Listing();
    std::vector<std::string> files;
    for (const std::string_view file : kFixedFiles) {
        if (names.contains(std::string(file))) files.emplace_back(file);
    }
    for (const std::string& key : KeysAmong(names)) files.push_back(FileOfKey(key));
    return files;
}

/// The folder for damaged files. Whatever else stands at its name is moved out of the way first, since what is moved
/// into a link would leave the data folder.
fs::path DamagedFolder(const OpenFolder& data) {
    const fs::path folder = PathOf(kDamagedFolder);
    std::error_code error;
    if (Exists(folder) && !fs::is_directory(fs::symlink_status(folder, error))) {
        std::string target(kDamagedFolder);
        for (int copy = 2; Exists(PathOf(target)); ++copy) target = fmt::format("{}.{}", kDamagedFolder, copy);
        error = data.Rename(kDamagedFolder, target);
        if (error) Log::Error("SaveFolder: Cannot move {} aside: {}", folder.string(), error.message());
    }
    return folder;
}

/// Makes the sub-folder, and those that lead to it.
std::error_code MakeFolders(const OpenFolder& data, const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (const std::error_code error = data.MakeFolder(made)) return error;
    }
    return {};
}

/// The start of the names of the folders beside the data folder in which the whole save is built.
std::string BesidePrefix(const fs::path& folder) {
    return fmt::format(".{}.saving-", folder.filename().string());
}

/// A game killed while it built the whole save beside its folder left that folder there, half built. One that another
/// copy of the game is building still is left alone: that copy holds its lock.
void ClearLeftoversBeside(const fs::path& folder) {
    const std::string prefix = BesidePrefix(folder);
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (fs::directory_iterator entry(folder.parent_path(), error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with(prefix)) leftovers.push_back(entry->path());
    }
    for (const fs::path& leftover : leftovers) {
        OpenFolder held(leftover, OpenFolder::Links::Refuse);
        if (!held || !held.Lock()) continue;
        fs::remove_all(leftover, error);
    }
}

/// A new folder beside the data folder, named after it, to build the whole save in; nothing where the parent cannot
/// be written.
std::optional<OpenFolder> FolderBeside(const fs::path& folder) {
    ClearLeftoversBeside(folder);
    std::string pattern = folder.parent_path() / (BesidePrefix(folder) + "XXXXXX");
    if (!mkdtemp(pattern.data())) return std::nullopt;
    OpenFolder beside(pattern, OpenFolder::Links::Refuse);
    if (!beside) return std::nullopt;
    // As the player made it, and claimed, so that it is the game's own from the moment it takes the folder's place.
    std::error_code error;
    fs::permissions(pattern, fs::status(folder, error).permissions(), error);
    beside.Lock();
    return beside;
}

/// Writes every file into the folder; the first failure ends it.
FileWrite WriteAllInto(const OpenFolder& folder, const std::vector<std::pair<std::string, std::string>>& files,
                       Flush flush) {
    for (const auto& [file, text] : files) {
        if (FileWrite written = folder.WriteFile(file, text, flush); !written) return written;
    }
    return {};
}

bool HoldsAbsurdNumber(const Node& node) {
    if (node.IsScalar() && !node.quoted) {
        double number = 0;
        const auto result = std::from_chars(node.text.data(), node.text.data() + node.text.size(), number);
        return result.ec == std::errc::result_out_of_range || std::abs(number) > static_cast<double>(kLargestAmount);
    }
    return std::ranges::any_of(node.items, HoldsAbsurdNumber);
}

}  // namespace

std::string InPlayersWords(const std::error_code& error) {
    // Asked first: in a folder that is gone, a write fails as though a file were missing, or on a network as anything.
    if (!PathNamesItsFolder()) return "the save folder is gone";
    switch (error.value()) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return "the disk is full";
        case EROFS: return "the disk is read-only";
        case EACCES:
        case EPERM: return "the game may not write to the save folder";
        case EIO: return "the disk reports an error";
        case EISDIR:
        case ENOTEMPTY:
        case EEXIST: return "something else stands where the save files go";
        default: return fmt::format("the system says \"{}\"", error.message());
    }
}

fs::path PathOf(std::string_view file) {
    return Engine::Current().DataFolder() / file;
}

std::string FileOfKey(std::string_view key) {
    return fmt::format("{}{}{}", kKeyPrefix, key, kKeySuffix);
}

std::vector<std::string> SavedKeys() {
    return KeysAmong(Listing());
}

void ReadPatiently(const std::function<void()>& read) {
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kPause{100};
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(patience));
    for (bool waited = false;; waited = true) {
        Trouble().error.clear();
        MayChange(Act::Read);  // The first read notes which folder the game opened.
        read();
        // A folder made anew while the game's own is gone may have been read in its place, and found empty.
        MayChange(Act::Read);
        if (Trouble().error.empty() && !HasGivenUp()) {
            if (waited) Log::Info("SaveFolder: The data folder can be read again");
            return;
        }
        if (HasGivenUp() || Clock::now() >= deadline) break;
        if (!waited) Log::Error("SaveFolder: Cannot read {}; waiting for it", Trouble().error);
        std::this_thread::sleep_for(kPause);
    }
    if (!HasGivenUp()) Trouble().givenUp = Trouble().error;
    Log::Error("SaveFolder: Gave up reading the data folder, and will leave it as it is: {}", Trouble().givenUp);
}

void NoteReadError(std::string_view what, const std::error_code& error) {
    if (Trouble().error.empty()) Trouble().error = fmt::format("{}: {}", what, error.message());
}

const std::string& ReadError() {
    MayChange();
    return Trouble().givenUp;
}

bool FolderWasReplaced() {
    return Trouble().replaced;
}

bool HasEmptyFolderToTake() {
    return !HasGivenUp() && IsEmptyFolderInItsPlace(Engine::Current().DataFolder());
}

Taking TakeEmptyFolder(const std::vector<std::pair<std::string, std::string>>& files, Flush flush) {
    const fs::path& folder = Engine::Current().DataFolder();
    if (!HasEmptyFolderToTake()) return {};
    OpenFolder there(folder, OpenFolder::Links::Refuse);
    // Where it went again, or another empty one took its place, the next write looks again.
    if (!there) return {};
    // Elsewhere, as where the file system has no locks, the game plays on as it does in the folder that it opened.
    if (!there.Lock() && there.Error() == std::errc::resource_unavailable_try_again) {
        GiveUpOnAnotherFolder(
            fmt::format("{} was made anew, and another copy of the game is using it", folder.string()));
        return {};
    }
    // Something may have come into it since it was looked at.
    if (!there.IsEmpty()) {
        GiveUpOnTheFolderThere(folder);
        return {};
    }
    if (IdentityAt(folder) != there.Identity()) return {};
    std::optional<OpenFolder> beside = FolderBeside(folder);
    if (!beside) {
        Log::Info(
            "SaveFolder: Took the empty folder {} in place of the deleted one, and fills it file by file, as "
            "its parent cannot be written",
            folder.string());
        Trouble().opened = std::move(there);
        return {.taken = Taken::Empty};
    }
    const fs::path built = beside->Path();
    FileWrite written = WriteAllInto(*beside, files, flush);
    if (written) written.error = PutFolderInPlace(built, folder, flush);
    if (!written) {
        std::error_code ignored;
        fs::remove_all(built, ignored);
        // Only something that came into it meanwhile keeps the folder from being replaced.
        if (written.error == std::errc::directory_not_empty || written.error == std::errc::file_exists) {
            GiveUpOnTheFolderThere(folder);
        }
        return {.error = written.error};
    }
    beside->MovedTo(folder);
    Trouble().opened = std::move(*beside);
    Log::Info("SaveFolder: Put the whole save in place of the empty folder {}", folder.string());
    return {.taken = Taken::WithFiles};
}

bool HasSave() {
    return SaveOrder::HasStaged() || !SaveFiles().empty();
}

void DeleteSave() {
    SaveOrder::ForgetAll();
    if (!MayChange()) return;
    for (const std::string& file : SaveFiles()) Delete(file);
}

void Delete(std::string_view file) {
    const OpenFolder* folder = FolderToChange();
    if (!folder) return;
    const std::error_code error = folder->Remove(file);
    if (error && error != std::errc::no_such_file_or_directory) {
        Log::Error("SaveFolder: Cannot delete {}: {}", file, error.message());
    }
}

void SetAside(std::string_view file) {
    Log::Error("SaveFolder: {} is damaged", file);
    SaveOrder::Forget(file);
    if (DataHandler::Settings().noSavingData || !Exists(PathOf(file))) return;
    const OpenFolder* data = FolderToChange();
    if (!data) return;
    const fs::path folder = DamagedFolder(*data);
    fs::path target = fs::path(kDamagedFolder) / file;  // Within the data folder.
    for (int copy = 2; Exists(data->Path() / target); ++copy) {
        target = fs::path(kDamagedFolder) / fmt::format("{}.{}", file, copy);
    }
    MakeFolders(*data, target.parent_path());
    // Moved into a link, it would leave the data folder.
    if (!IsRealFolder(folder) || !IsRealFolder(data->Path() / target.parent_path())) {
        return Log::Error("SaveFolder: Leaving {} where it is, as {} is no folder of its own", file,
                          (data->Path() / target.parent_path()).string());
    }
    if (const std::error_code error = data->Rename(file, target)) {
        Log::Error("SaveFolder: Cannot move {} aside: {}", file, error.message());
    }
}

FileWrite Replace(std::string_view file, std::string_view text, Flush flush) {
    const OpenFolder* folder = FolderToChange();
    if (!folder) return Unwritable();
    FileWrite written = folder->WriteFile(file, text, flush);
    if (written) return written;
    // What the write could not clear from its temporary name, as a folder there, would make every later one fail too.
    const std::string temporary = fmt::format("{}{}", file, kTemporarySuffix);
    if (!Exists(PathOf(temporary))) return written;
    SetAside(temporary);
    folder = FolderToChange();
    return folder ? folder->WriteFile(file, text, flush) : Unwritable();
}

std::error_code MakeFolder(std::string_view name) {
    const OpenFolder* folder = FolderToChange();
    return folder ? folder->MakeFolder(name) : Unwritable().error;
}

bool Append(std::string_view file, std::string_view text, std::size_t mostBytes) {
    const OpenFolder* folder = FolderToChange();
    return folder && folder->AppendToFile(file, text, mostBytes);
}

std::optional<std::string> ReadText(std::string_view file) {
    if (const std::string* staged = SaveOrder::Staged(file)) return *staged;
    FileRead read = ReadFileIn(Engine::Current().DataFolder(), file, kLargestFile);
    switch (read.outcome) {
        case FileRead::Outcome::Read: return std::move(read.text);
        case FileRead::Outcome::Missing: return std::nullopt;
        case FileRead::Outcome::NotPlain:
        case FileRead::Outcome::TooLarge: SetAside(file); return std::nullopt;
        case FileRead::Outcome::Unreadable: NoteReadError(file, read.error); return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Node> ParseSavedText(std::string_view text) {
    std::optional<Node> node = ParseJson(text);
    if (node && HoldsAbsurdNumber(*node)) return std::nullopt;
    return node;
}

}  // namespace sh::SaveFolder
