/*
 * Answers workers' requests for a source, sink, table or cooker from lists set up in the scene.
 * Plates and tables are dealt out by turn, each list with its own index, which all workers share.
 * Cookers are also tracked: they start out free, Reserve moves one to the occupied list and
 * ReleaseCooker moves it back, so GetNextFreeCooker can weigh free ones against those already
 * being served.
 */
#include "game/agents/staff/common_staff_manager.h"

#include "game/agents/agent_priorities.h"
#include "game/agents/round_robin.h"
#include "game/agents/staff/staff_area_prioritizer_manager.h"
#include "game/items/machines/conveyor_source.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(CommonStaffManager);

namespace {

/// Whether its first two inputs (or the one it has) are more than half full.
bool IsSaturated(const Ref<WorkerConveyor>& cooker) {
    // Any further inputs are ignored, and a cooker with no inputs counts as saturated. Half is not
    // enough: with a capacity of 10, an input needs 6 ready items.
    const auto& inputs = cooker->sinkSetups;
    return std::all_of(inputs.begin(), inputs.begin() + std::min<std::ptrdiff_t>(std::ssize(inputs), 2),
                       [](const auto& input) { return input.sink->GetReadyItemCount() > input.sink->maxCapacity / 2; });
}

}  // namespace

Ref<ConveyorSource> FindIngredientSource(const std::vector<Ref<ConveyorSource>>& sources, ItemType itemType) {
    // Empty entries in the list are skipped, but a machine that is present must have its
    // `itemPrefab` set.
    const auto found =
        FirstFrom(sources, 0, [&](const auto& source) { return source && source->itemPrefab->itemType == itemType; });
    if (!found) Log::Error("No ConveyorSource found with item type {}", EnumName(itemType));
    return found;
}

void CommonStaffManager::Describe(Fields& fields) {
    fields.Optional("tableSourceRoot", tableSourceRoot)
        .Optional("incredientsSources", incredientsSources)
        .Optional("cleanPlateSink", cleanPlateSink)
        .Optional("dirtyPlatesSinks", dirtyPlatesSinks)
        .Optional("cleanPlateSources", cleanPlateSources)
        .Optional("plateFillerCheckPoint", plateFillerCheckPoint)
        .Optional("tableCleanerCheckPoint", tableCleanerCheckPoint)
        .Optional("cookerFillerCheckPoint", cookerFillerCheckPoint)
        .Optional("allCookers", allCookers);
}

void CommonStaffManager::OnStart() {
    // From here on, a cooker is in one of the two lists, free or occupied.
    freeCookers = allCookers;
    // Inactive tables are collected too, because activity is tested at each search. A table that
    // is switched on later is then served without a new scan.
    if (tableSourceRoot) tableSources = tableSourceRoot->GetAllInChildren<ItemSource>(Inactive::Include);
}

Ref<ItemSource> CommonStaffManager::GetNextPlateSource() {
    return NextActive(cleanPlateSources, cleanPlateSourceIndex);
}

Ref<ItemSink> CommonStaffManager::GetNextDirtyPlatesSink() {
    return NextActive(dirtyPlatesSinks, dirtyPlatesSinkIndex);
}

Ref<ItemSink> CommonStaffManager::GetNextCleanPlatesSink() {
    return NextActive(cleanPlateSink, cleanPlatesSinkIndex);
}

Ref<ItemSource> CommonStaffManager::GetNextTableSourceWithPlate() {
    const auto isDirty = [](const auto& table) { return kIsActive(table) && table->CanPickUp(); };
    // One more than a lap, so that a search that finds nothing starts the next from another table.
    return NextInTurn(tableSources, tableSourcesIndex, isDirty, tableSources.size() + 1);
}

Ref<ConveyorSource> CommonStaffManager::GetIncredientSourceWithType(ItemType itemType) const {
    return FindIngredientSource(incredientsSources, itemType);
}

// Looks for stock shortages first and takes turns otherwise. Suppose A is free with both inputs at
// 8 of 10, and B is occupied with both at 2 of 10. A is saturated, no free cooker is hungry, and
// so B is shared although A is free.
Ref<WorkerConveyor> CommonStaffManager::GetNextFreeCooker(StaffBase& staff) {
    const Cookers candidates = AllThat(CandidatesFor(staff), kIsActive);
    const auto isCandidate = [&](const auto& cooker) { return Contains(candidates, cooker); };

    // If all candidates turn out to be saturated, neither search below finds one, and the choice
    // falls through to the usual turn.
    if (std::ranges::any_of(candidates, IsSaturated)) {
        const auto isHungry = [&](const auto& cooker) { return isCandidate(cooker) && !IsSaturated(cooker); };
        if (const auto free = AnyThat(freeCookers, isHungry)) return Reserve(free);
        // Not reserved again, since it is already in the occupied list and would otherwise be
        // there twice.
        if (const auto shared = AnyThat(occupiedCookers, isHungry)) return shared;
    }
    // Walks the free list of the whole restaurant but accepts only this worker's candidates. The
    // index moves on only when one is found.
    if (const auto free = FirstFrom(freeCookers, cookerIndex, isCandidate)) {
        ++cookerIndex;
        return Reserve(free);
    }
    if (occupiedCookers.empty()) {
        Log::Warning("Not even occupied cookers are available");
        return {};
    }
    // No candidate is free at this point, so the worker shares one without reserving it. The
    // answer is none if there are no active candidates.
    return AnyThat(candidates, kIsActive);
}

void CommonStaffManager::ReleaseCooker(Ref<WorkerConveyor> cooker) {
    // Only a cooker that was occupied is put back, so a second release by another worker sharing
    // it cannot list it as free twice. It joins the end of the list.
    if (std::erase(occupiedCookers, cooker) > 0) freeCookers.push_back(cooker);
}

int CommonStaffManager::GetPriority() {
    return DrawAgentPriority(agentPriories);
}

CommonStaffManager::Cookers CommonStaffManager::CandidatesFor(StaffBase& staff) const {
    const auto prioritizer = StaffAreaPrioritizerManager::Instance;
    if (!prioritizer) return allCookers;
    // Finding no cooker in the worker's area is logged, but the worker then gets the whole list,
    // so that it is not left idle.
    const Cookers nearby = prioritizer->GetPrioritizedCookers(allCookers, staff);
    if (nearby.empty()) Log::Error("No prioritized cookers found for staff {}", staff.Owner().name);
    return nearby.empty() ? allCookers : nearby;
}

// The cooker must come from the free list, as it does in both calls above; one already occupied
// would be listed twice.
Ref<WorkerConveyor> CommonStaffManager::Reserve(Ref<WorkerConveyor> cooker) {
    std::erase(freeCookers, cooker);
    occupiedCookers.push_back(cooker);
    return cooker;
}

}  // namespace sh
