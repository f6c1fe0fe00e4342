#pragma once

#include <vector>

#include "game/foundation/core/singleton.h"
#include "game/items/stacks/item_type.h"

namespace sh {

class ConveyorSource;
class ItemSink;
class ItemSource;
class StaffBase;
class WorkerConveyor;

/// The first of the machines, active or not, that makes that ingredient. Finding none is logged.
Ref<ConveyorSource> FindIngredientSource(const std::vector<Ref<ConveyorSource>>& sources, ItemType itemType);

/// Hands out the plate, table and kitchen work of a restaurant, in turn, so that workers spread over it.
/// An answer of none means that there is no such work now.
class CommonStaffManager : public SingletonMonoBehavior<CommonStaffManager> {
public:
    Ref<Object> tableSourceRoot;  ///< Every item source below it is a table to clear.
    std::vector<Ref<ConveyorSource>> incredientsSources;
    std::vector<Ref<ItemSink>> cleanPlateSink;
    std::vector<Ref<ItemSink>> dirtyPlatesSinks;
    std::vector<Ref<ItemSource>> cleanPlateSources;
    Ref<Object> plateFillerCheckPoint;
    Ref<Object> tableCleanerCheckPoint;
    Ref<Object> cookerFillerCheckPoint;
    std::vector<Ref<WorkerConveyor>> allCookers;

    void Describe(Fields& fields) override;

    Ref<ItemSource> GetNextPlateSource();
    Ref<ItemSink> GetNextDirtyPlatesSink();
    Ref<ItemSink> GetNextCleanPlatesSink();
    Ref<ItemSource> GetNextTableSourceWithPlate();
    Ref<ConveyorSource> GetIncredientSourceWithType(ItemType itemType) const;

    /// A cooker to fill, reserved for this worker when a free one will do. Cookers that are well stocked come last.
    /// The reservation is only a hint: a cooker may be shared, and whoever shares it may release it.
    Ref<WorkerConveyor> GetNextFreeCooker(StaffBase& staff);
    void ReleaseCooker(Ref<WorkerConveyor> cooker);

    int GetPriority();

private:
    using Cookers = std::vector<Ref<WorkerConveyor>>;

    void OnStart() override;
    Cookers CandidatesFor(StaffBase& staff) const;
    Ref<WorkerConveyor> Reserve(Ref<WorkerConveyor> cooker);

    std::vector<Ref<ItemSource>> tableSources;
    int tableSourcesIndex = 0;
    int cleanPlatesSinkIndex = 0;
    int dirtyPlatesSinkIndex = 0;
    int cleanPlateSourceIndex = 0;
    Cookers freeCookers;
    Cookers occupiedCookers;
    int cookerIndex = 0;
    std::vector<int> agentPriories;
};

}  // namespace sh
