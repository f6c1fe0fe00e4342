#include "app/desktop/device_files.h"

#include <set>

#include "engine/scene/engine.h"
#include "game/foundation/saving/save_folder.h"

namespace sh::DeviceFiles {
namespace {

namespace fs = std::filesystem;
using enum FileRead::Outcome;

constexpr std::string_view kFolder = "device";

struct UnreadFiles : System {
    std::set<std::string, std::less<>> names;
};

/// The file's name in the data folder.
std::string InDataFolder(std::string_view name) {
    return fmt::format("{}/{}", kFolder, name);
}

/// The sub-folder, made if need be; nothing while it cannot be made or something else stands at its name. A link
/// there is damage: everything written into it would leave the data folder.
std::optional<fs::path> Folder() {
    const fs::path folder = Engine::Current().DataFolder() / kFolder;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) SaveFolder::SetAside(kFolder);
    error = SaveFolder::MakeFolder(kFolder);
    if (IsRealFolder(folder)) return folder;
    if (error) {
        Log::Error("DeviceFiles: Cannot make {}: {}", folder.string(), error.message());
    } else {
        Log::Error("DeviceFiles: {} is no folder of its own, and is left alone", folder.string());
    }
    return std::nullopt;
}

/// Why the data folder cannot be opened; nothing when it can.
std::error_code DataFolderError() {
    std::error_code error;
    const fs::directory_iterator listing(Engine::Current().DataFolder(), error);
    return error;
}

/// One look at the file, which makes nothing. The sub-folder holds nothing only when it is missing from a data folder
/// that could be opened: a data folder that is gone for a moment, or cannot be searched, does not pass for an empty
/// one.
FileRead Look(std::string_view name) {
    const fs::path folder = Engine::Current().DataFolder() / kFolder;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (!fs::status_known(status)) return {.outcome = Unreadable, .error = error};
    if (fs::is_directory(status)) return ReadFileIn(folder, name, SaveFolder::kLargestFile);
    if (fs::exists(status)) {
        SaveFolder::SetAside(kFolder);
    } else if (const std::error_code dataError = DataFolderError()) {
        return {.outcome = Unreadable, .error = dataError};
    }
    return {.outcome = Missing};
}

/// The text that a look found. A file that could not be read is not written over for the rest of the run, since the
/// game holds something else in its place.
std::optional<std::string> TextOf(std::string_view name, FileRead read) {
    switch (read.outcome) {
        case Read: return std::move(read.text);
        case Missing: return std::nullopt;
        case NotPlain:
        case TooLarge: SaveFolder::SetAside(InDataFolder(name)); return std::nullopt;
        case Unreadable:
            Log::Error("DeviceFiles: Cannot read {}, and will not write it: {}", name, read.error.message());
            Use<UnreadFiles>().names.emplace(name);
            return std::nullopt;
    }
    return std::nullopt;
}

bool MayWrite(std::string_view name) {
    return SaveFolder::ReadError().empty() && !Use<UnreadFiles>().names.contains(name);
}

}  // namespace

std::optional<std::string> Read(std::string_view name) {
    FileRead read;
    SaveFolder::ReadPatiently([&] {
        read = Look(name);
        if (read.outcome == Unreadable) SaveFolder::NoteReadError(InDataFolder(name), read.error);
    });
    return TextOf(name, std::move(read));
}

void Write(std::string_view name, std::string_view text) {
    // A folder that cannot be made, or is a link, is logged, and the file is left as it is.
    if (!MayWrite(name)) return;
    if (Folder()) SaveFolder::Replace(InDataFolder(name), text);
}

void AppendLine(std::string_view name, std::string_view line, std::size_t mostBytes) {
    const std::optional<fs::path> folder = Folder();
    if (!folder || !MayWrite(name) || SaveFolder::Append(InDataFolder(name), fmt::format("{}\n", line), mostBytes)) {
        return;
    }
    // In the middle of play, an event is not worth holding up the game for: one look, and no patience.
    const std::string old = TextOf(name, Look(name)).value_or("");
    const std::size_t cut = old.find('\n', old.size() - std::min(old.size(), mostBytes / 2));
    Write(name, fmt::format("{}{}\n", cut == std::string::npos ? "" : old.substr(cut + 1), line));
}

}  // namespace sh::DeviceFiles
