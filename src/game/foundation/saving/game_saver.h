#pragma once

#include <optional>
#include <string>

#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/saving/save_folder.h"

namespace sh {

/// The game-state store: one text for each key, in a file of its own, written within about 4 s of a change.
///
/// A component keeps its state as a record with a `Describe(Fields&)`, or as a plain number:
///
///     savedData = GameSaver::Load<SavedData>(key).value_or(SavedData{});
///     Hub::on<HubEvent::SaveData>(this, [this] { GameSaver::Store(key, savedData); });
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

    /// Does nothing without a store.
    template <class Record>
    static void Store(const std::string& key, const Record& record) {
        if (Instance) Instance->SetData(key, ToJson(record));
    }

    /// Like `Store`, for a record that hands money to the wallet, such as a pile, a jar or an owed reward. It reaches
    /// the disk only after the wallet, so that a game that ends between the two writes has that money twice rather
    /// than not at all. A record that money is paid into needs nothing of the kind: all others go before the wallet.
    template <class Record>
    static void StorePaidOut(const std::string& key, const Record& record) {
        if (Instance) Instance->SetData(key, ToJson(record), Wallet::After);
    }

    /// The key under which old saves kept an object: the prefix, then its world position.
    static std::string GetId(std::string_view prefix, const Object& object);

    /// Whether a key can be part of a file name in the data folder. Other keys are refused.
    static bool IsValidKey(std::string_view key);
    static std::filesystem::path KeytoPath(std::string_view key);

    /// Which side of the wallet's write a record goes on.
    enum class Wallet { Before, After };

    std::optional<std::string> GetData(const std::string& key) const;
    /// Stages the key's file for the disk (see `SaveOrder`), unless it holds that text already.
    void SetData(const std::string& key, std::string text, Wallet side = Wallet::Before);

    /// Has the key's file written again in its turn.
    void RequestSaveState(const std::string& key);
    /// Has every key's file and the key list written again in their turn, as for a folder that holds none of them.
    void RequestSaveAll();
    /// Writes all that waits, of both stores, in its order.
    void SaveState();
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

    Texts gameData;
    SerializableList<std::string> keyNames;  ///< In the order in which they were first stored.
};

}  // namespace sh
