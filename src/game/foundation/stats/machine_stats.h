#pragma once

#include <vector>

#include "game/foundation/stats/stat_priced_base.h"

namespace sh {

/// One level of a machine that spawns items.
struct ConveyorSourceUpgradeData {
    Price price2;
    float itemSpawnDelay = 0;  ///< Seconds between spawns.
    int sourceCapacity = 0;

    void Describe(Fields& fields);
};

/// One level of a machine that turns items into others.
struct TransformerUpgradeData {
    Price price2;
    float baseDuration = 0;  ///< Seconds of one transformation.
    int sourceCapacity = 0;
    std::vector<int> sinkCapacities;  ///< In the order of the machine's sinks.

    void Describe(Fields& fields);
};

using ConveyorTransformerUpgradeData = TransformerUpgradeData;
using WorkerConveyorUpgradeData = TransformerUpgradeData;

using ConveyorSourceSavedData = PricedUpgradeSavedData;
using ConveyorTransformerSavedData = PricedUpgradeSavedData;

struct WorkerConveyorSavedData : PricedUpgradeSavedData {
    int workersUnlocked = 0;

    void Describe(Fields& fields);
};

class ConveyorSourceStats : public StatPricedBase<ConveyorSourceUpgradeData, ConveyorSourceSavedData> {
public:
    float GetSpawnDelay() const { return CurrentRow().itemSpawnDelay; }
    int GetSourceCapacity() const { return CurrentRow().sourceCapacity; }
};

template <class Row, class Record>
class TransformerStats : public StatPricedBase<Row, Record> {
public:
    float GetBaseDuration() const { return this->CurrentRow().baseDuration; }
    int GetSourceCapacity() const { return this->CurrentRow().sourceCapacity; }
    const std::vector<int>& GetSinkCapacities() const { return this->CurrentRow().sinkCapacities; }
};

class ConveyorTransformerStats : public TransformerStats<ConveyorTransformerUpgradeData, ConveyorTransformerSavedData> {
};

/// The stats of a machine that hired workers operate.
class WorkerConveyorStats : public TransformerStats<WorkerConveyorUpgradeData, WorkerConveyorSavedData> {
public:
    /// Never negative; the machine knows how many slots it has.
    int GetWorkerCount() const { return std::max(savedData.workersUnlocked, 0); }
    void SetWorkerCount(int count) { SetAndSave(&WorkerConveyorSavedData::workersUnlocked, count); }
};

}  // namespace sh
