#pragma once

#include <optional>
#include <string>

#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/saving/save_folder.h"
#include "game/foundation/saving/save_order.h"

namespace sh {

/// A kind of record in the game-state store, declared once beside the record: the form of its keys, and where its
/// files wait in the order of writes (see `SaveOrder::Place`). Every record is stored as its kind, so no write picks
/// a place of its own.
///
///     constexpr RecordKind kJarRecord{"<jar's id>", SaveOrder::Place::AfterWallet};
struct RecordKind {
    std::string_view keys;  ///< The form of its keys, as "timer-<id>" or "<Restaurant>BoostManager".
    SaveOrder::Place place;
};

/// The game-state store: one text for each key, in a file of its own, written within about 4 s of a change.
///
/// A component keeps its state as a record with a `Describe(Fields&)`, or as a plain number:
///
///     savedData = GameSaver::Load<SavedData>(key).value_or(SavedData{});
///     Hub::on<HubEvent::SaveData>(this, [this] { GameSaver::Store(kOvenRecord, key, savedData); });
///
/// Its files reach the disk in the one order of both stores (see `SaveOrder`), in the typed store's periodic pass.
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

    /// Stores a record of that kind, to be written at the kind's place. Does nothing without a store.
    template <class Record>
    static void Store(const RecordKind& kind, const std::string& key, const Record& record) {
        if (Instance) Instance->SetData(kind, key, ToJson(record));
    }

    /// The key under which old saves kept an object: the prefix, then its world position.
    static std::string GetId(std::string_view prefix, const Object& object);

    /// Whether a key can be part of a file name in the data folder. Other keys are refused.
    static bool IsValidKey(std::string_view key);
    static std::filesystem::path KeytoPath(std::string_view key);

    std::optional<std::string> GetData(const std::string& key) const;
    /// Stages the key's file for the disk at the kind's place (see `SaveOrder`), unless it holds that text already. A
    /// key belongs to the first kind that it was stored as in this run; storing it as another is a fault, and keeps
    /// its place.
    void SetData(const RecordKind& kind, const std::string& key, std::string text);
    /// The kind that the key was first stored as in this run, in any scene.
    static std::optional<RecordKind> KindOf(std::string_view key);

    /// Has the key's file written again in its turn.
    void RequestSaveState(const std::string& key);
    /// Has every key's file and the key list written again in their turn, as for a folder that holds none of them.
    void RequestSaveAll();
    /// Writes that key's file now, for a record that must reach the disk with another, and all that goes before it:
    /// the wallet too, when the record has handed money to it. True when the disk then has the record's newest text.
    bool SaveState(const std::string& key);
    void LoadState();
    /// Forgets every text. The files go with `DataHandler::ResetData`.
    void ResetState();

private:
    using Texts = SerializableDictionary<std::string, std::string>;

    void OnCreate() override;

    void LoadKeyFiles();
    void MigrateLegacyFile(const Texts& legacy);
    void Discard(const std::string& key);
    void ListKey(const std::string& key);
    void StageKey(const std::string& key, const std::string& text) const;

    Texts gameData;
    SerializableList<std::string> keyNames;  ///< In the order in which they were first stored.
};

}  // namespace sh
