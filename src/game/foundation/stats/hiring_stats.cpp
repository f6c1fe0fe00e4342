/*
 * Loads what was bought at a hiring station and prepares its three price tables to match. A stored
 * record under the current key comes first, then one under the older key and field names, then a
 * blank one.
 */
#include "game/foundation/stats/hiring_stats.h"

namespace sh {

SH_DATA_ASSET(HiringStats);

namespace {

/// The same counts under the names that an older version gave them.
struct SavedHirignDataLegacy : HiringSavedData {
    // Hides the base version, so that the older names fill the fields of the current record.
    void Describe(Fields& fields) {
        fields.Optional("amountHired", staffHired).Optional("capacityLevel", capacityUpgrades);
        fields.Optional("speedLevel", speedUpgrades).Optional("lastVisitedInLevel", lastVisitedInLevel);
    }
};

}  // namespace

void HiringSavedData::Describe(Fields& fields) {
    fields.Optional("staffHired", staffHired).Optional("speedUpgrades", speedUpgrades);
    fields.Optional("capacityUpgrades", capacityUpgrades).Optional("lastVisitedInLevel", lastVisitedInLevel);
}

void HiringStats::Describe(Fields& fields) {
    StatAsset::Describe(fields);
    fields.Required("hiringData", hiringData).Optional("capacityData", capacityData).Optional("speedData", speedData);
}

void HiringStats::Initialize() {
    // Must come first, since the tables are prepared with the loaded counts.
    LoadData();
    PrepareTable(hiringData, savedData.staffHired);
    PrepareTable(capacityData, savedData.capacityUpgrades);
    PrepareTable(speedData, savedData.speedUpgrades);
}

std::optional<HiringSavedData> HiringStats::LoadLegacy() const {
    // The older key is the bare saveDataId, without the version prefix that Key adds.
    return GameSaver::Peek<SavedHirignDataLegacy>(saveDataId);
}

}  // namespace sh
