#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/core/files.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/saving/build_settings.h"
#include "game/foundation/saving/data_type.h"

namespace sh {

class InitialData;

inline constexpr std::array kMoneyKeys{DataType::Money, DataType::TotalMoneyCollected,
                                       DataType::TotalMoneyCollectedWithExp};

/// The typed store: the game's global values, in six maps that are each mirrored into a file.
///
/// It reads the files in its creation step, ahead of everything but the hub. Every 4 s it writes what has changed in
/// both stores: the game-state store's records one a frame, then, in one frame, the rest of them with the wallet.
class DataHandler : public SingletonMonoBehavior<DataHandler> {
public:
    using Value = std::variant<int, float, std::string, bool, std::int64_t, Vec3>;

    Ref<BuildSettingsSO> buildSettings;
    Ref<InitialData> initialData;
    bool resetDataOnAwake = false;  ///< For testing: both stores start afresh in every scene.

    void Describe(Fields& fields) override;

    /// The scene's build settings; every flag is off where there are none.
    static const BuildSettingsSO& Settings();

    // Asking for a key that the store lacks is a fault.
    int GetInt(DataType key) const;
    float GetFloat(DataType key) const;
    std::string GetString(DataType key) const;
    bool GetBool(DataType key) const;
    std::int64_t GetLong(DataType key) const;
    Vec3 GetVector3(DataType key) const;

    /// The value's type picks the store, so money must be given as `std::int64_t`.
    void SetData(DataType key, Value value);

    /// Has that store's file written by the next periodic pass.
    void RequestSaveData(DataFormatType format);
    /// Writes that store's file to the disk now. After a failure the periodic pass tries again. The money's file is
    /// written as `WriteWallet` says.
    void SaveData(DataFormatType format) { Write(format, Flush::Yes); }
    /// Writes every file of both stores now.
    void SaveAllData();

    /// Writes the money's file in the one order that a kill between two writes cannot cost the player money. Money on
    /// its way lands first (`SettleMoney`), and then what it completed is stored (`MoneySettled`). Then come the
    /// game-state records that money was paid into, then the wallet, then the records that handed money to it
    /// (`GameSaver::StorePaidOut`). Each waits while what comes before it cannot be written. So money may for a
    /// moment be on the disk twice, but never nowhere. The periodic pass writes the wallet itself only when it has
    /// changed.
    void WriteWallet(Flush flush, bool onlyIfChanged = false);

    /// Reads the files; false when there is no save. A missing or damaged file costs only its own values, and a folder
    /// that cannot be read is waited for (`SaveFolder::ReadPatiently`).
    bool LoadData();
    /// Empties the stores and deletes the game's files, the game-state store's too.
    void ResetData();
    /// Gives keys that have no value their initial one, then writes all files.
    void SetInitialData();
    /// Moves money that an old save kept in 32 bits to the 64-bit store.
    void MigrateMoney();

    /// Listens to a key's `Value`: at every change, and once at the end of the first frame.
    template <class Owner, class Callback>
    void on(DataType key, Owner* owner, Callback callback) {
        callbacks[key].Add(owner, std::move(callback));
    }

    template <class Method>
    void off(DataType key, const Tracked* owner, Method method) {
        callbacks[key].Remove(owner, method);
    }

    void emit(DataType key, const Value& value);

private:
    void Write(DataFormatType format, Flush flush);
    void WriteFile(DataFormatType format, Flush flush);
    /// Keeps that store's text for the scenes to come without writing it; it stays dirty.
    void PostponeFile(DataFormatType format);
    /// Has every file of both stores written, once the data folder is an empty one that the game took in place of its
    /// own (`SaveFolder::TookNewFolder`).
    void WriteWholeSaveIntoNewFolder();
    struct Store {
        std::map<DataType, Value> values;
        bool dirty = false;
    };

    void OnCreate() override;
    void OnStart() override;
    Routine LateStart();
    Routine HandleDataSaving();

    template <class T>
    const T& GetValue(DataType key) const;
    Store& StoreOf(DataFormatType format);

    std::array<Store, std::variant_size_v<Value>> stores;  ///< In the order of `Value`'s types.
    std::map<DataType, Signal<const Value&>> callbacks;
    bool writingWallet = false;
};

}  // namespace sh
