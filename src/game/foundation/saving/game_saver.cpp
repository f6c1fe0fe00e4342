#include "game/foundation/saving/game_saver.h"

#include "game/foundation/saving/data_handler.h"

namespace sh {

SH_COMPONENT(GameSaver);

namespace {

/// Leaves room for the prefix and the suffixes within a file name of 255 bytes.
constexpr std::size_t kLongestKey = 200;

bool IsSavingOff() {
    return DataHandler::Settings().noSavingData;
}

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
    if (found != gameData.end() && found->second == text && !SaveFolder::IsUnwritten(SaveFolder::FileOfKey(key)))
        return;
    if (gameData.insert_or_assign(key, std::move(text)).second) ListKey(key);
    RequestSaveState(key);
    // Until it is written: a later change for another reason does not make the money it handed over less at risk.
    if (side == Wallet::After) afterWallet.insert(key);
}

void GameSaver::RequestSaveState(const std::string& key) {
    if (!gameData.contains(key)) return;
    std::erase(dirtyKeys, key);
    dirtyKeys.push_back(key);
}

void GameSaver::RequestSaveAll() {
    for (const auto& [key, text] : gameData) {
        if (!IsDirty(key)) dirtyKeys.push_back(key);
    }
    dirtyKeyNames = true;
}

std::vector<std::string> GameSaver::DirtyKeys(Wallet side) const {
    std::vector<std::string> keys;
    for (const std::string& key : dirtyKeys) {
        if (afterWallet.contains(key) == (side == Wallet::After)) keys.push_back(key);
    }
    return keys;
}

void GameSaver::Discard(const std::string& key) {
    if (gameData.erase(key) == 0) return;
    std::erase(dirtyKeys, key);
    afterWallet.erase(key);
    SaveFolder::SetAside(SaveFolder::FileOfKey(key));
}

void GameSaver::ListKey(const std::string& key) {
    if (std::ranges::find(keyNames, key) == keyNames.end()) keyNames.push_back(key);
    dirtyKeyNames = true;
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
    dirtyKeyNames = SaveFolder::IsUnwritten(SaveFolder::kKeyListFile);

    // The files decide, not the list: it is written after them, and so may be lost or one pass behind.
    for (const std::string& key : SaveFolder::SavedKeys()) {
        if (!IsValidKey(key)) continue;
        if (std::ranges::find(keyNames, key) == keyNames.end()) ListKey(key);
        const std::string file = SaveFolder::FileOfKey(key);
        if (auto text = SaveFolder::ReadText(file)) gameData[key] = std::move(*text);
        if (!SaveFolder::IsUnwritten(file)) continue;
        RequestSaveState(key);
        if (SaveFolder::WaitsForWallet(file)) afterWallet.insert(key);
    }
}

void GameSaver::MigrateLegacyFile(const Texts& legacy) {
    Log::Info("Legacy data found, migrating");
    for (const auto& [key, text] : legacy) {
        if (!gameData.contains(key)) SetData(key, text);
    }
    dirtyKeyNames = true;
    SaveState();
    if (!dirtyKeys.empty() || dirtyKeyNames) return;

    Log::Info("Legacy data migration succesful, deleting old file");
    SaveFolder::Delete(SaveFolder::kLegacyStateFile);
}

void GameSaver::ResetState() {
    dirtyKeys.clear();
    afterWallet.clear();
    dirtyKeyNames = false;
    gameData.clear();
}

void GameSaver::SaveState() {
    WriteBeforeWallet(Flush::Yes);
    if (afterWallet.empty()) return;
    if (DataHandler::Instance) return DataHandler::Instance->WriteWallet(Flush::Yes);
    WriteAfterWallet(Flush::Yes);
}

void GameSaver::SaveState(const std::string& key) {
    if (!afterWallet.contains(key)) return WriteKey(key, Flush::Yes);
    if (DataHandler::Instance) return DataHandler::Instance->WriteWallet(Flush::Yes);
    WriteKey(key, Flush::Yes);
}

// Left to the disk's own pace: waiting for it could hold a frame up for long on a busy disk. Each record goes with
// the text that it had as the pass began, since a newer one may have been stored after a record that is still to
// come. What changes meanwhile is written with the wallet at the end.
Routine GameSaver::SaveStateAsync() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const std::string& key : DirtyKeys(Wallet::Before)) texts.emplace_back(key, gameData.at(key));
    for (const auto& [key, text] : texts) spreading.insert(key);
    for (const auto& [key, text] : texts) {
        // Written since, and newer on the disk.
        if (!spreading.contains(key)) continue;
        WriteText(key, text, Flush::No);
        co_await NextFrame();
    }
    spreading.clear();
}

bool GameSaver::WriteBeforeWallet(Flush flush) {
    for (const std::string& key : DirtyKeys(Wallet::Before)) WriteKey(key, flush);
    WriteKeyList(flush);
    return DirtyKeys(Wallet::Before).empty();
}

void GameSaver::WriteAfterWallet(Flush flush) {
    for (const std::string& key : DirtyKeys(Wallet::After)) WriteKey(key, flush);
    WriteKeyList(flush);
}

void GameSaver::PostponeAfterWallet() {
    if (IsSavingOff()) return;
    for (const std::string& key : DirtyKeys(Wallet::After)) {
        SaveFolder::Postpone(SaveFolder::FileOfKey(key), gameData.at(key), SaveFolder::Waits::ForTheWallet);
    }
}

void GameSaver::WriteKey(const std::string& key, Flush flush) {
    if (IsDirty(key)) WriteText(key, gameData.at(key), flush);
}

void GameSaver::WriteText(const std::string& key, const std::string& text, Flush flush) {
    if (IsSavingOff() || !IsDirty(key)) return;
    if (!SaveFolder::Write(SaveFolder::FileOfKey(key), text, flush)) return;
    spreading.erase(key);
    // Stored again since: its turn comes once more.
    if (gameData.at(key) != text) return;
    std::erase(dirtyKeys, key);
    afterWallet.erase(key);
}

void GameSaver::WriteKeyList(Flush flush) {
    if (IsSavingOff() || !dirtyKeyNames) return;
    dirtyKeyNames = !SaveFolder::Write(SaveFolder::kKeyListFile, ToJson(keyNames), flush);
}

}  // namespace sh
