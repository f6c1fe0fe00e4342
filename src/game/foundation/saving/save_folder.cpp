#include "game/foundation/saving/save_folder.h"

#include <charconv>
#include <map>
#include <set>

#include "engine/core/files.h"
#include "engine/scene/engine.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/data_handler.h"

namespace sh::SaveFolder {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKeyPrefix = "gs-";
constexpr std::string_view kKeySuffix = ".json";
constexpr std::array kFixedFiles{kIntFile,  kFloatFile,   kStringFile,  kBoolFile,
                                 kLongFile, kVector3File, kKeyListFile, kLegacyStateFile};

struct FailedWrites : System {
    std::map<std::string, std::string> texts;  ///< By file name.
};

std::map<std::string, std::string>& Unwritten() {
    return Use<FailedWrites>().texts;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::vector<fs::path> SaveFiles() {
    std::vector<fs::path> files;
    for (const std::string_view file : kFixedFiles) {
        if (Exists(PathOf(file))) files.push_back(PathOf(file));
    }
    for (const std::string& key : SavedKeys()) files.push_back(PathOf(FileOfKey(key)));
    return files;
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

fs::path PathOf(std::string_view file) {
    return Engine::Current().DataFolder() / file;
}

std::string FileOfKey(std::string_view key) {
    return fmt::format("{}{}{}", kKeyPrefix, key, kKeySuffix);
}

std::vector<std::string> SavedKeys() {
    std::set<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Engine::Current().DataFolder(), error)) {
        names.insert(entry.path().filename().string());
    }
    for (const auto& [name, text] : Unwritten()) names.insert(name);

    std::vector<std::string> keys;
    for (const std::string& name : names) {
        if (!name.starts_with(kKeyPrefix) || !name.ends_with(kKeySuffix)) continue;
        keys.push_back(name.substr(kKeyPrefix.size(), name.size() - kKeyPrefix.size() - kKeySuffix.size()));
    }
    return keys;
}

bool HasSave() {
    return HasUnwritten() || !SaveFiles().empty();
}

void DeleteSave() {
    Unwritten().clear();
    for (const fs::path& file : SaveFiles()) {
        std::error_code error;
        fs::remove(file, error);
        if (error) Log::Error("SaveFolder: Cannot delete {}: {}", file.string(), error.message());
    }
}

void SetAside(std::string_view file) {
    Log::Error("SaveFolder: {} is unreadable", file);
    Unwritten().erase(std::string(file));
    if (DataHandler::Settings().noSavingData || !Exists(PathOf(file))) return;
    const fs::path folder = PathOf(kDamagedFolder);
    fs::path target = folder / file;
    for (int copy = 2; Exists(target); ++copy) target = folder / fmt::format("{}.{}", file, copy);
    std::error_code error;
    fs::create_directories(folder, error);
    fs::rename(PathOf(file), target, error);
    if (error) Log::Error("SaveFolder: Cannot move {} aside: {}", file, error.message());
}

bool Write(std::string_view file, std::string text) {
    if (WriteFileAtomically(PathOf(file), text)) {
        Unwritten().erase(std::string(file));
        return true;
    }
    Unwritten()[std::string(file)] = std::move(text);
    return false;
}

bool IsUnwritten(std::string_view file) {
    return Unwritten().contains(std::string(file));
}

bool HasUnwritten() {
    return !Unwritten().empty();
}

std::optional<std::string> ReadText(std::string_view file) {
    if (IsUnwritten(file)) return Unwritten().at(std::string(file));
    if (!Exists(PathOf(file))) return std::nullopt;
    std::optional<std::string> text = ReadFile(PathOf(file));
    if (!text) SetAside(file);
    return text;
}

std::optional<Node> ParseSavedText(std::string_view text) {
    std::optional<Node> node = ParseJson(text);
    if (node && HoldsAbsurdNumber(*node)) return std::nullopt;
    return node;
}

}  // namespace sh::SaveFolder
