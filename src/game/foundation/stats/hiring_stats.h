#pragma once

#include "game/foundation/stats/stat_base.h"
#include "game/foundation/stats/upgrade_level_data.h"

namespace sh {

struct HiringSavedData {
    int staffHired = 0;
    int speedUpgrades = 0;
    int capacityUpgrades = 0;
    int lastVisitedInLevel = 0;  ///< The level at which the player last opened the station's menu.

    void Describe(Fields& fields);
};

/// A hiring station's price tables and what has been bought from them. Every setter saves.
class HiringStats : public StatBase<HiringSavedData> {
public:
    UpgradeTable hiringData;
    UpgradeTable capacityData;
    UpgradeTable speedData;

    void Describe(Fields& fields) override;

    /// Loads the record and resolves the prices.
    void Initialize();

    const UpgradeTable& GetHiringDatas() const { return hiringData; }
    const UpgradeTable& GetCapacityDatas() const { return capacityData; }
    const UpgradeTable& GetSpeedDatas() const { return speedData; }

    int GetStaffHired() const { return savedData.staffHired; }
    int GetSpeedUpgrades() const { return savedData.speedUpgrades; }
    int GetCapacityUpgrades() const { return savedData.capacityUpgrades; }
    int GetLastVisitedInLevel() const { return savedData.lastVisitedInLevel; }

    void SetStaffHired(int count) { SetAndSave(&HiringSavedData::staffHired, count); }
    void SetSpeedUpgrades(int count) { SetAndSave(&HiringSavedData::speedUpgrades, count); }
    void SetCapacityUpgrades(int count) { SetAndSave(&HiringSavedData::capacityUpgrades, count); }
    void SetLastVisitedInLevel(int level) { SetAndSave(&HiringSavedData::lastVisitedInLevel, level); }

private:
    std::optional<HiringSavedData> LoadLegacy() const override;
};

}  // namespace sh
