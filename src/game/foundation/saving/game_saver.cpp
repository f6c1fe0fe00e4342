#include "game/foundation/saving/game_saver.h"

#include <map>

#include "engine/scene/system.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/save_order.h"

namespace sh {

SH_COMPONENT(GameSaver);

namespace {

/// Leaves room for the prefix and the suffixes within a file name of 255 bytes.
constexpr std::size_t kLongestKey = 200;

/// The key list only says which files to read, and the files decide.
constexpr SaveOrder::Place kKeyListPlace = SaveOrder::Place::BeforeWallet;
/// A record that no owner has stored in this scene, as another restaurant's, is written again only into a folder that
/// holds none of the save, with everything else in one go.
constexpr SaveOrder::Place kUnclaimedPlace = SaveOrder::Place::BeforeWallet;

/// The kind of every key that has been stored in this run. Keys are shared by all scenes, and so are their places.
struct RecordKinds : System {
    std::map<std::string, RecordKind, std::less<>> byKey;
};

}  // namespace

std::string GameSaver::GetId(std::string_view prefix, const Object& object) {
    const Vec3 position = object.Position() + Vec3(0);  // The addition turns -0 into 0.
    return fmt::format("{}{}{}{}", prefix, position.x, position.y, position.z);
}

bool GameSaver::IsValidKey(std::string_view key) {
    using namespace std::string_view_literals;
    return key.size() <= kLongestKey && key.find_first_of("/\\\0"sv) == std::string_view::npos;
}

std::filesystem::path GameSaver::KeytoPath(std::string_view key) {
    return SaveFolder::PathOf(SaveFolder::FileOfKey(key));
}

void GameSaver::OnCreate() {
    Instance = this;
    if (DataHandler::Instance && DataHandler::Instance->resetDataOnAwake) {
        ResetState();
    } else {
        LoadState();
    }
}

std::optional<std::string> GameSaver::GetData(const std::string& key) const {
    const auto found = gameData.find(key);
    if (found == gameData.end()) return std::nullopt;
    return found->second;
}

void GameSaver::SetData(const RecordKind& kind, const std::string& key, std::string text) {
    if (!IsValidKey(key)) return Log::Error("GameSaver: Refusing the key {}", key);
    const auto [known, isFirst] = Use<RecordKinds>().byKey.try_emplace(key, kind);
    if (!isFirst && known->second.place != kind.place) {
        Log::Write(Log::Level::Fault, fmt::format("GameSaver: {} is kept as {}, and cannot be stored as {}", key,
                                                  known->second.keys, kind.keys));
    }
    // Most records are stored again unchanged at every save, and their files already say the same.
    const auto found = gameData.find(key);
    if (found != gameData.end() && found->second == text) return;
    const bool isNew = found == gameData.end();
    gameData.insert_or_assign(key, text);
    StageKey(key, text);
    if (isNew) ListKey(key);
}

std::optional<RecordKind> GameSaver::KindOf(std::string_view key) {
    const auto& kinds = Use<RecordKinds>().byKey;
    const auto found = kinds.find(key);
    return found != kinds.end() ? std::optional(found->second) : std::nullopt;
}

void GameSaver::StageKey(const std::string& key, const std::string& text) const {
    const std::optional<RecordKind> kind = KindOf(key);
    SaveOrder::Stage(SaveFolder::FileOfKey(key), kind ? kind->place : kUnclaimedPlace, text);
}

void GameSaver::RequestSaveState(const std::string& key) {
    if (const auto found = gameData.find(key); found != gameData.end()) StageKey(key, found->second);
}

void GameSaver::RequestSaveAll() {
    for (const auto& [key, text] : gameData) RequestSaveState(key);
    SaveOrder::Stage(SaveFolder::kKeyListFile, kKeyListPlace, ToJson(keyNames));
}

void GameSaver::Discard(const std::string& key) {
    if (gameData.erase(key) != 0) SaveFolder::SetAside(SaveFolder::FileOfKey(key));
}

void GameSaver::ListKey(const std::string& key) {
    if (std::ranges::find(keyNames, key) == keyNames.end()) keyNames.push_back(key);
    SaveOrder::Stage(SaveFolder::kKeyListFile, kKeyListPlace, ToJson(keyNames));
}

void GameSaver::LoadState() {
    std::optional<Texts> legacy;
    SaveFolder::ReadPatiently([&] {
        LoadKeyFiles();
        legacy = SaveFolder::Read<Texts>(SaveFolder::kLegacyStateFile);
    });
    if (legacy) MigrateLegacyFile(*legacy);
}

void GameSaver::LoadKeyFiles() {
    using KeyList = decltype(keyNames);
    keyNames = SaveFolder::Read<KeyList>(SaveFolder::kKeyListFile).value_or(KeyList{});
    std::erase_if(keyNames, [](const std::string& key) { return !IsValidKey(key); });

    // The files decide, not the list: it is written after them, and so may be lost or one pass behind.
    for (const std::string& key : SaveFolder::SavedKeys()) {
        if (!IsValidKey(key)) continue;
        if (std::ranges::find(keyNames, key) == keyNames.end()) ListKey(key);
        if (auto text = SaveFolder::ReadText(SaveFolder::FileOfKey(key))) gameData[key] = std::move(*text);
    }
}

void GameSaver::MigrateLegacyFile(const Texts& legacy) {
    Log::Info("Legacy data found, migrating");
    for (const auto& [key, text] : legacy) {
        if (gameData.contains(key)) continue;
        if (!IsValidKey(key)) {
            Log::Error("GameSaver: Refusing the key {}", key);
            continue;
        }
        gameData.insert_or_assign(key, text);
        StageKey(key, text);
        ListKey(key);
    }
    SaveOrder::Stage(SaveFolder::kKeyListFile, kKeyListPlace, ToJson(keyNames));
    if (!SaveOrder::WriteAll(Flush::Yes)) return;

    Log::Info("Legacy data migration succesful, deleting old file");
    SaveFolder::Delete(SaveFolder::kLegacyStateFile);
}

void GameSaver::ResetState() {
    for (const auto& [key, text] : gameData) SaveOrder::Forget(SaveFolder::FileOfKey(key));
    gameData.clear();
}

bool GameSaver::SaveState(const std::string& key) {
    return SaveOrder::WriteThrough(SaveFolder::FileOfKey(key), Flush::Yes);
}

}  // namespace sh
