#pragma once

#include "game/foundation/stats/stat_base.h"
#include "game/foundation/stats/upgrade_level_data.h"

namespace sh {

struct PlayerUpgradesSavedData {
    int speedUpgrades = 0;
    int stackSizeUpgrades = 0;
    int stackingSpeedUpgrades = 0;
    int lastVisitedInLevel = 0;  ///< The level at which the player last opened the station's menu.

    void Describe(Fields& fields);
};

/// A restaurant's price tables for the player's own upgrades and what has been bought from them. Every setter saves.
class PlayerUpgradeStats : public StatBase<PlayerUpgradesSavedData> {
public:
    UpgradeTable speedUpgradesData;
    UpgradeTable stackSizeUpgradesData;
    UpgradeTable stackingSpeedUpgradesData;
    bool useFakeData = false;  ///< Starts from `fakedData` in place of the save; see `IsAuthoring`.
    PlayerUpgradesSavedData fakedData;

    void Describe(Fields& fields) override;

    /// Loads the record and resolves the prices.
    void Initialize();

    const UpgradeTable& GetSpeedUpgradesData() const { return speedUpgradesData; }
    const UpgradeTable& GetStackSizeUpgradesData() const { return stackSizeUpgradesData; }
    const UpgradeTable& GetStackingSpeedUpgradesData() const { return stackingSpeedUpgradesData; }

    int GetSpeedUpgrades() const { return savedData.speedUpgrades; }
    int GetStackSizeUpgrades() const { return savedData.stackSizeUpgrades; }
    int GetStackingSpeedUpgrades() const { return savedData.stackingSpeedUpgrades; }
    int GetLastVisitedInLevel() const { return savedData.lastVisitedInLevel; }

    void SetSpeedUpgrades(int count) { SetAndSave(&PlayerUpgradesSavedData::speedUpgrades, count); }
    void SetStackSizeUpgrades(int count) { SetAndSave(&PlayerUpgradesSavedData::stackSizeUpgrades, count); }
    void SetStackingSpeedUpgrades(int count) { SetAndSave(&PlayerUpgradesSavedData::stackingSpeedUpgrades, count); }
    void SetLastVisitedInLevel(int level) { SetAndSave(&PlayerUpgradesSavedData::lastVisitedInLevel, level); }

private:
    std::optional<PlayerUpgradesSavedData> LoadLegacy() const override;
};

}  // namespace sh
