#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/saving/save_folder.h"

namespace sh {

/// The game-state store: one text for each key, in a file of its own, written within about 5 s of a change.
///
/// A component keeps its state as a record with a `Describe(Fields&)`, or as a plain number:
///
///     savedData = GameSaver::Load<SavedData>(key).value_or(SavedData{});
///     Hub::on<HubEvent::SaveData>(this, [this] { GameSaver::Store(key, savedData); });
class GameSaver : public SingletonMonoBehavior<GameSaver> {
public:
    /// The record under `key`; nothing when there is none, or no store. An unreadable one (see `SaveFolder::Parse`)
    /// is set aside and counts as none.
    template <class Record>
    static std::optional<Record> Load(const std::string& key) {
        std::optional<Record> record = Peek<Record>(key);
        if (!record && Instance) Instance->Discard(key);
        return record;
    }

    /// Like `Load`, but leaves a text alone that is not such a record: for keys that may be someone else's.
    template <class Record>
    static std::optional<Record> Peek(const std::string& key) {
        const std::optional<std::string> text = Instance ? Instance->GetData(key) : std::nullopt;
        return text ? SaveFolder::Parse<Record>(*text) : std::nullopt;
    }

    /// Does nothing without a store.
    template <class Record>
    static void Store(const std::string& key, const Record& record) {
        if (Instance) Instance->SetData(key, ToJson(record));
    }

    /// The key under which old saves kept an object: the prefix, then its world position.
    static std::string GetId(std::string_view prefix, const Object& object);

    /// Whether a key can be part of a file name in the data folder. Other keys are refused.
    static bool IsValidKey(std::string_view key);
    static std::filesystem::path KeytoPath(std::string_view key);

    std::optional<std::string> GetData(const std::string& key) const;
    void SetData(const std::string& key, std::string text);

    /// Has the key's file written by the next pass. A key stays dirty until a write of it succeeds.
    void RequestSaveState(const std::string& key);
    /// Writes all that is dirty now.
    void SaveState();
    /// Writes that key's file now if it is dirty, for a record that must reach the disk with another.
    void SaveState(const std::string& key) { WriteKey(key, Flush::Yes); }
    void LoadState();
    /// Forgets every text and stops the periodic pass. The files go with `DataHandler::ResetData`.
    void ResetState();

private:
    using Texts = SerializableDictionary<std::string, std::string>;

    void OnCreate() override;
    void OnStart() override;
    Routine HandleDataSaving();
    Routine SaveStateAsync();

    void LoadKeyFiles();
    void MigrateLegacyFile(const Texts& legacy);
    void Discard(const std::string& key);
    void ListKey(const std::string& key);
    void WriteKey(const std::string& key, Flush flush);
    void WriteKeyList(Flush flush);

    Texts gameData;
    SerializableList<std::string> keyNames;  ///< In the order in which they were first stored.
    std::set<std::string> dirtyKeys;
    bool dirtyKeyNames = false;
};

}  // namespace sh
