#include "game/foundation/saving/save_folder.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <map>
#include <set>
#include <thread>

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
    /// anew there later can have its identity.
    OpenFolder opened;
    bool newFolder = false;  ///< Whether it was taken in place of the one opened, and still waits for the whole save.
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
    Look,   ///< Leave it alone for now.
    Read,   ///< Give up on it: what is read there has to be the game's own save.
    Write,  ///< Take it, if no other copy of the game has: the stores then write their whole save there.
};

void GiveUpOnAnotherFolder(std::string why) {
    Trouble().givenUp = std::move(why);
    Trouble().replaced = true;
    Log::Error("SaveFolder: {}, and will leave it as it is", Trouble().givenUp);
}

/// Whether the game's folder has been deleted, and the path names an empty folder of its own, not a link, made where
/// it was, as when the player made it anew. One that is merely moved away may come back, and any other folder in its
/// place is someone else's. On another device, an empty folder is a drive mounted there.
bool IsEmptyFolderInItsPlace(const fs::path& folder) {
    const OpenFolder& opened = Trouble().opened;
    if (!opened.IsDeleted()) return false;
    const OpenFolder there(folder, OpenFolder::Links::Refuse);
    return there && there.Identity().device == opened.Identity().device && there.IsEmpty();
}

/// Takes the empty folder at the path in place of the game's own, claimed as the one that the game opened is, so
/// that no other copy of the game writes there too.
bool TakeEmptyFolder(const fs::path& folder) {
    OpenFolder there(folder, OpenFolder::Links::Refuse);
    if (!there.Lock()) {
        GiveUpOnAnotherFolder(
            there.Error() == std::errc::resource_unavailable_try_again
                ? fmt::format("{} was made anew, and another copy of the game is using it", folder.string())
                : fmt::format("{} is no longer the folder that the game opened", folder.string()));
        return false;
    }
    // Something may have come into it, or taken its place, since it was looked at.
    if (!there.IsEmpty() || IdentityAt(folder) != there.Identity()) {
        GiveUpOnAnotherFolder(fmt::format("{} is no longer the folder that the game opened", folder.string()));
        return false;
    }
    Trouble().opened = std::move(there);
    Trouble().newFolder = true;
    Log::Info("SaveFolder: Took the empty folder {} in place of the deleted one that the game opened", folder.string());
    return true;
}

/// Whether the game may still write, move and delete in its folder. It gives up on it once the path names another
/// folder than the one it found there first, as when a drive is mounted over it: what the game writes would replace
/// a save that it never read. An empty folder made anew where a deleted one was holds no save: the game takes that one
/// when it writes.
/// A folder that is away for a moment is not given up on here; writing into it fails.
bool MayChange(Act act = Act::Look) {
    if (HasGivenUp()) return false;
    const fs::path& folder = Engine::Current().DataFolder();
    const std::optional<FileIdentity> now = IdentityAt(folder);
    if (!now) return true;
    ReadTrouble& trouble = Trouble();
    if (!trouble.opened) trouble.opened = OpenFolder(folder);
    if (!trouble.opened || trouble.opened.Identity() == *now) return true;
    if (act != Act::Read && IsEmptyFolderInItsPlace(folder)) return act == Act::Write && TakeEmptyFolder(folder);
    GiveUpOnAnotherFolder(fmt::format("{} is no longer the folder that the game opened", folder.string()));
    return false;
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
fs::path DamagedFolder() {
    const fs::path folder = PathOf(kDamagedFolder);
    std::error_code error;
    if (Exists(folder) && !fs::is_directory(fs::symlink_status(folder, error))) {
        fs::path target = folder;
        for (int copy = 2; Exists(target); ++copy) target = PathOf(fmt::format("{}.{}", kDamagedFolder, copy));
        fs::rename(folder, target, error);
        if (error) Log::Error("SaveFolder: Cannot move {} aside: {}", folder.string(), error.message());
    }
    return folder;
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
    std::error_code ignored;
    // Asked first: in a folder that is gone, a write fails as though a file were missing, or on a network as anything.
    if (!fs::is_directory(Engine::Current().DataFolder(), ignored)) return "the save folder is gone";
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

bool MayWrite() {
    return MayChange(Act::Write);
}

bool TookNewFolder() {
    MayWrite();
    return std::exchange(Trouble().newFolder, false);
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
    if (!MayChange()) return;
    std::error_code error;
    fs::remove(PathOf(file), error);
    if (error) Log::Error("SaveFolder: Cannot delete {}: {}", file, error.message());
}

void SetAside(std::string_view file) {
    Log::Error("SaveFolder: {} is damaged", file);
    SaveOrder::Forget(file);
    if (DataHandler::Settings().noSavingData || !Exists(PathOf(file)) || !MayChange()) return;
    const fs::path folder = DamagedFolder();
    fs::path target = folder / file;
    for (int copy = 2; Exists(target); ++copy) target = folder / fmt::format("{}.{}", file, copy);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    // Moved into a link, it would leave the data folder.
    if (!IsRealFolder(folder) || !IsRealFolder(target.parent_path())) {
        return Log::Error("SaveFolder: Leaving {} where it is, as {} is no folder of its own", file,
                          target.parent_path().string());
    }
    fs::rename(PathOf(file), target, error);
    if (error) Log::Error("SaveFolder: Cannot move {} aside: {}", file, error.message());
}

FileWrite Replace(std::string_view file, std::string_view text, Flush flush) {
    const FileWrite kGivenUp{std::make_error_code(std::errc::operation_canceled)};
    if (!MayChange(Act::Write)) return kGivenUp;
    FileWrite written = WriteFileAtomically(PathOf(file), text, flush);
    if (written) return written;
    // What the write could not clear from its temporary name, as a folder there, would make every later one fail too.
    const std::string temporary = fmt::format("{}{}", file, kTemporarySuffix);
    if (!Exists(PathOf(temporary))) return written;
    SetAside(temporary);
    return MayChange(Act::Write) ? WriteFileAtomically(PathOf(file), text, flush) : kGivenUp;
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
