/*
 * Loads the counts of the player's upgrades and prepares the three price tables with them. The
 * record comes from the faked data while authoring, otherwise from the save. Where no current
 * record exists, LoadLegacy joins one from two older places: the typed store and the data handler.
 */
#include "game/foundation/stats/player_upgrade_stats.h"

#include "game/foundation/core/authoring.h"
#include "game/foundation/saving/data_handler.h"

namespace sh {

SH_DATA_ASSET(PlayerUpgradeStats);

namespace {

/// An older version kept the counts themselves in the typed store.
struct PlayerUpgradesSavedDataLegacy {
    int lastVisitedInLevel = 0;

    void Describe(Fields& fields) { fields.Optional("lastVisitedInLevel", lastVisitedInLevel); }
};

}  // namespace

void PlayerUpgradesSavedData::Describe(Fields& fields) {
    fields.Optional("speedUpgrades", speedUpgrades).Optional("stackSizeUpgrades", stackSizeUpgrades);
    fields.Optional("stackingSpeedUpgrades", stackingSpeedUpgrades).Optional("lastVisitedInLevel", lastVisitedInLevel);
}

void PlayerUpgradeStats::Describe(Fields& fields) {
    StatAsset::Describe(fields);
    fields.Required("speedUpgradesData", speedUpgradesData).Required("stackSizeUpgradesData", stackSizeUpgradesData);
    fields.Required("stackingSpeedUpgradesData", stackingSpeedUpgradesData);
    fields.Optional("useFakeData", useFakeData).Optional("fakedData", fakedData);
}

void PlayerUpgradeStats::Initialize() {
    if (useFakeData && IsAuthoring()) {
        // Replaces the record in memory without storing it; a later setter does store it.
        UseRecord(fakedData);
    } else {
        LoadData();
    }
    // The tables depend on the counts, so a record must be in place by now.
    PrepareTable(speedUpgradesData, savedData.speedUpgrades);
    PrepareTable(stackSizeUpgradesData, savedData.stackSizeUpgrades);
    PrepareTable(stackingSpeedUpgradesData, savedData.stackingSpeedUpgrades);
}

std::optional<PlayerUpgradesSavedData> PlayerUpgradeStats::LoadLegacy() const {
    const auto legacy = GameSaver::Peek<PlayerUpgradesSavedDataLegacy>(saveDataId);
    // The older record decides whether there is anything to convert: without it the counts in the
    // data handler are ignored. With a last visit at level 4 there and a speed level of 2 in the
    // data handler, the result holds both.
    if (!legacy) return std::nullopt;
    const DataHandler& data = *DataHandler::Instance;
    return PlayerUpgradesSavedData{
        .speedUpgrades = data.GetInt(DataType::PlayerSpeedLevel),
        .stackSizeUpgrades = data.GetInt(DataType::PlayerStackSizeLevel),
        .stackingSpeedUpgrades = data.GetInt(DataType::PlayerStackingSpeedLevel),
        .lastVisitedInLevel = legacy->lastVisitedInLevel,
    };
}

}  // namespace sh
