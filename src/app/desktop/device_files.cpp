#include "app/desktop/device_files.h"

#include <set>

#include "engine/scene/engine.h"
#include "game/foundation/saving/save_folder.h"

namespace sh::DeviceFiles {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFolder = "device";

struct UnreadFiles : System {
    std::set<std::string, std::less<>> names;
};

/// The sub-folder, made if need be; nothing while something else stands at its name. A link there is damage:
/// everything written into it would leave the data folder.
std::optional<fs::path> Folder() {
    const fs::path folder = Engine::Current().DataFolder() / kFolder;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) SaveFolder::SetAside(kFolder);
    if (SaveFolder::ReadError().empty()) fs::create_directory(folder, error);
    if (IsRealFolder(folder)) return folder;
    Log::Error("DeviceFiles: {} is no folder of its own, and is left alone", folder.string());
    return std::nullopt;
}

bool MayWrite(std::string_view name) {
    return SaveFolder::ReadError().empty() && !Use<UnreadFiles>().names.contains(name);
}

}  // namespace

std::optional<std::string> Read(std::string_view name) {
    const std::optional<fs::path> folder = Folder();
    if (!folder) return std::nullopt;
    FileRead read = ReadFileIn(*folder, name, SaveFolder::kLargestFile);
    switch (read.outcome) {
        case FileRead::Outcome::Read: return std::move(read.text);
        case FileRead::Outcome::Missing: return std::nullopt;
        case FileRead::Outcome::NotPlain:
        case FileRead::Outcome::TooLarge:
            SaveFolder::SetAside(fmt::format("{}/{}", kFolder, name));
            return std::nullopt;
        case FileRead::Outcome::Unreadable:
            Log::Error("DeviceFiles: Cannot read {}, and will not write it: {}", name, read.error.message());
            Use<UnreadFiles>().names.emplace(name);
            return std::nullopt;
    }
    return std::nullopt;
}

void Write(std::string_view name, std::string_view text) {
    // A folder that cannot be made shows as a write that fails, and one that is a link as no folder; both are logged.
    if (!MayWrite(name)) return;
    if (const std::optional<fs::path> folder = Folder()) WriteFileAtomically(*folder / name, text);
}

void AppendLine(std::string_view name, std::string_view line, std::size_t mostBytes) {
    const std::optional<fs::path> folder = Folder();
    if (!folder || !MayWrite(name) || AppendToFile(*folder / name, fmt::format("{}\n", line), mostBytes)) return;
    const std::string old = Read(name).value_or("");
    const std::size_t cut = old.find('\n', old.size() - std::min(old.size(), mostBytes / 2));
    Write(name, fmt::format("{}{}\n", cut == std::string::npos ? "" : old.substr(cut + 1), line));
}

}  // namespace sh::DeviceFiles
