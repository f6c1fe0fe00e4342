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
/// It reads the files in its creation step, ahead of everything but the hub. Every 4 s it writes what waits in both
/// stores (see `SaveOrder`): what was staged before the wallet one file a frame, then, in one frame, the rest.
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

    /// Has that store's file written in its turn (see `SaveOrder`), each value at the place that its key declares
    /// (`PlaceOf`): a file whose values have different places, as the 32-bit one with the global level and the
    /// tickets, is written once at each of them.
    void RequestSaveData(DataFormatType format);
    /// The same for every file of the store.
    void RequestSaveAllData();
    /// Writes that store's file to the disk now, with all that goes before its last part. After a failure the
    /// periodic pass tries again.
    void SaveData(DataFormatType format);

    /// Reads the files; false when there is no save. A missing or damaged file costs only its own values, and a folder
    /// that cannot be read is waited for (`SaveFolder::ReadPatiently`).
    bool LoadData();
    /// Empties the stores and deletes the game's files, the game-state store's too.
    void ResetData();
    /// Gives keys that have no value their initial one, then writes all files.
    void SetInitialData();
    /// Moves money that an old save kept in 32 bits to the 64-bit store, and writes both.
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
    using Values = std::map<DataType, Value>;

    void OnCreate() override;
    void OnStart() override;
    Routine LateStart();
    Routine HandleDataSaving();
    void FillInInitialData();
    /// Writes every file of both stores now.
    void SaveAllData();

    template <class T>
    const T& GetValue(DataType key) const;
    Values& StoreOf(DataFormatType format);

    std::array<Values, std::variant_size_v<Value>> stores;  ///< In the order of `Value`'s types.
    std::map<DataType, Signal<const Value&>> callbacks;
};

}  // namespace sh
