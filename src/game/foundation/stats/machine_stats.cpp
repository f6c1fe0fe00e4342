/*
 * Names the content and save fields of machine levels, and registers the three machine stats as
 * data assets.
 */
#include "game/foundation/stats/machine_stats.h"

namespace sh {

SH_DATA_ASSET(ConveyorSourceStats);
SH_DATA_ASSET(ConveyorTransformerStats);
SH_DATA_ASSET(WorkerConveyorStats);

void ConveyorSourceUpgradeData::Describe(Fields& fields) {
    fields.Optional("price2", price2).Required("itemSpawnDelay", itemSpawnDelay);
    fields.Required("sourceCapacity", sourceCapacity);
}

void TransformerUpgradeData::Describe(Fields& fields) {
    fields.Optional("price2", price2).Required("baseDuration", baseDuration);
    fields.Required("sourceCapacity", sourceCapacity).Optional("sinkCapacities", sinkCapacities);
}

void WorkerConveyorSavedData::Describe(Fields& fields) {
    // This version stands in for the inherited one, which must be called for the shared fields to
    // be described too.
    PricedUpgradeSavedData::Describe(fields);
    fields.Optional("workersUnlocked", workersUnlocked);
}

}  // namespace sh
