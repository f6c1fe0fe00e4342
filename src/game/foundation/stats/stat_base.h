#pragma once

#include <optional>
#include <string>

#include "engine/content/asset.h"
#include "game/foundation/saving/game_saver.h"

namespace sh {

/// A balancing table together with the player's progress in it, whatever the record that holds the progress.
class StatAsset : public DataAsset {
public:
    static constexpr std::string_view DATA_VERSION = "v3";
    /// What was paid into a machine, a hire, a promotion or the idle income, and the progress that neither pays nor
    /// is paid. A restaurant's record says that a level was granted only once its rewards are on the disk (see
    /// `ExperienceManager`).
    static constexpr RecordKind kRecord{"v3-<saveDataId>", SaveOrder::Place::BeforeWallet};

    void Describe(Fields& fields) override { fields.Required("saveDataId", saveDataId); }
    void Check(Problems& problems) override;

    const std::string& GetSaveDataId() const { return saveDataId; }

protected:
    std::string Key() const { return fmt::format("{}-{}", DATA_VERSION, saveDataId); }

    std::string saveDataId;  ///< Unique among all stats assets.
};

/// A stats asset whose progress is one `Record` in the game-state store. Its owner initialises it in every scene.
template <class Record>
class StatBase : public StatAsset {
public:
    void OnPause(bool paused) override {
        if (paused) SaveIfCurrent();
    }
    void OnUnload() override { SaveIfCurrent(); }

    /// Writes the record to disk now, for a change that must get there together with another.
    void SaveNow() const {
        SaveData();
        if (initialized && GameSaver::Instance) GameSaver::Instance->SaveState(Key());
    }

protected:
    /// The record that an older version of the game saved, if there is one.
    virtual std::optional<Record> LoadLegacy() const = 0;

    /// Reads `savedData`: the stored record, else a legacy one, else a fresh one.
    void LoadData() {
        std::optional<Record> record = GameSaver::Load<Record>(Key());
        if (!record) record = LoadLegacy();
        UseRecord(record.value_or(Record{}));
    }

    void UseRecord(Record record) {
        savedData = std::move(record);
        initialized = true;
        loadedFrom = GameSaver::Instance;
    }

    /// Does nothing before a record was loaded, which would put a blank one over the player's.
    void SaveData() const {
        if (initialized) GameSaver::Store(kRecord, Key(), savedData);
    }

    /// Changes one field of the record and saves it.
    template <class T>
    void SetAndSave(T Record::* field, T value) {
        savedData.*field = value;
        SaveData();
    }

    Record savedData;

private:
    /// A record read in an earlier scene was saved there, and the save may have been reset since.
    void SaveIfCurrent() const {
        if (loadedFrom) SaveData();
    }

    bool initialized = false;
    Ref<GameSaver> loadedFrom;
};

}  // namespace sh
