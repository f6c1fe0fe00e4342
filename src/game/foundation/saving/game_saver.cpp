#include "game/foundation/saving/game_saver.h"

#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/save_order.h"

namespace sh {

SH_COMPONENT(GameSaver);

namespace {

/// Leaves room for the prefix and the suffixes within a file name of 255 bytes.
constexpr std::size_t kLongestKey = 200;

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

void GameSaver::SetData(const std::string& key, std::string text, Wallet side) {
    if (!IsValidKey(key)) return Log::Error("GameSaver: Refusing the key {}", key);
    // Most records are stored again unchanged at every save, and their files already say the same.
    const auto found = gameData.find(key);
    if (found != gameData.end() && found->second == text) return;
    const bool isNew = found == gameData.end();
    gameData.insert_or_assign(key, text);
    SaveOrder::Stage(SaveFolder::FileOfKey(key), std::move(text),
                     side == Wallet::After ? SaveOrder::Place::AfterWallet : SaveOrder::Place::BeforeWallet);
    if (isNew) ListKey(key);
}

void GameSaver::RequestSaveState(const std::string& key) {
    if (const auto found = gameData.find(key); found != gameData.end())
        SaveOrder::Stage(SaveFolder::FileOfKey(key), found->second);
}

void GameSaver::RequestSaveAll() {
    for (const auto& [key, text] : gameData) RequestSaveState(key);
    SaveOrder::Stage(SaveFolder::kKeyListFile, ToJson(keyNames));
}

void GameSaver::Discard(const std::string& key) {
    if (gameData.erase(key) != 0) SaveFolder::SetAside(SaveFolder::FileOfKey(key));
}

void GameSaver::ListKey(const std::string& key) {
    if (std::ranges::find(keyNames, key) == keyNames.end()) keyNames.push_back(key);
    SaveOrder::Stage(SaveFolder::kKeyListFile, ToJson(keyNames));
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
        if (!gameData.contains(key)) SetData(key, text);
    }
    SaveOrder::Stage(SaveFolder::kKeyListFile, ToJson(keyNames));
    if (!SaveOrder::WriteAll(Flush::Yes)) return;

    Log::Info("Legacy data migration succesful, deleting old file");
    SaveFolder::Delete(SaveFolder::kLegacyStateFile);
}

void GameSaver::ResetState() {
    for (const auto& [key, text] : gameData) SaveOrder::Forget(SaveFolder::FileOfKey(key));
    gameData.clear();
}

void GameSaver::SaveState() {
    SaveOrder::WriteAll(Flush::Yes);
}

bool GameSaver::SaveState(const std::string& key) {
    return SaveOrder::WriteThrough(SaveFolder::FileOfKey(key), Flush::Yes);
}

}  // namespace sh
