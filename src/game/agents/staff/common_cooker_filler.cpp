/*
 * Runs one worker's cycle of supplying a cooker: choose it, fetch one kind per input, then visit
 * the inputs in order. ChooseCooker sets up the shared `currentCooker`, `itemsTypes` and
 * `sinkIndex`; GetIncredients then shrinks the list, and DropIncredients advances the index. The
 * reservation is given back after the last drop, before another choice, on a restart and when the
 * component is disabled.
 */
#include "game/agents/staff/common_cooker_filler.h"

#include "game/agents/staff/common_staff_manager.h"
#include "game/agents/staff/farm_staff_manager.h"
#include "game/items/machines/conveyor_source.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(CommonCookerFiller);

namespace {

constexpr float kPauseAfterChoosing = 0.05f;

// An empty result is not an error for the caller, which then turns to WaitForSource.
Ref<ItemSource> FindSource(ItemType itemType, bool useFarms) {
    if (useFarms) return FarmStaffManager::Instance->GetSourceWithType(itemType);
    const auto machine = CommonStaffManager::Instance->GetIncredientSourceWithType(itemType);
    return machine ? machine->itemSource : Ref<ItemSource>();
}

}  // namespace

void CommonCookerFiller::Describe(Fields& fields) {
    StaffRoutine::Describe(fields);
    fields.Optional("useFarms", useFarms);
}

Task<CommonCookerFillerState> CommonCookerFiller::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint:
            co_await GoNear(CommonStaffManager::Instance->cookerFillerCheckPoint);
            co_return State::ChooseCooker;
        case State::ChooseCooker: co_return co_await ChooseCooker();
        case State::ChooseAndGoToIncredients: co_return co_await ChooseAndGoToIncredients();
        case State::GetIncredients: co_return co_await GetIncredients();
        case State::GoToCookerSink:
            co_await GoTo(currentCooker->sinkSetups[sinkIndex].sink->Position());
            co_return State::DropIncredients;
        case State::DropIncredients: co_return co_await DropIncredients();
        default: co_return State::End;
    }
}

Task<CommonCookerFillerState> CommonCookerFiller::ChooseCooker() {
    co_await NextFrame();
    co_await NextFrame();
    // Has to run before HoldBackFrom is asked, since this call is what sets `currentCooker`. A
    // cooker that is not usable yet can still be held back from.
    const bool usable = NextCookerIsUsable();
    if (const float delay = currentCooker ? HoldBackFrom(*currentCooker) : 0; delay > 0) {
        co_return co_await StartOver(delay);
    }
    // Each poll gives up the last cooker and asks for another. HoldBackFrom is not asked about
    // these.
    if (!usable) co_await Idle([this] { return NextCookerIsUsable(); });
    co_await Seconds(kPauseAfterChoosing);

    sinkIndex = 0;
    itemsTypes.clear();
    // One entry per input, in input order, with repeats kept: two inputs of the same kind mean two
    // fetches.
    for (const auto& input : currentCooker->sinkSetups) itemsTypes.push_back(input.sink->itemType);
    co_return State::ChooseAndGoToIncredients;
}

Task<CommonCookerFillerState> CommonCookerFiller::ChooseAndGoToIncredients() {
    currentSource = FindSource(itemsTypes.front(), useFarms);
    if (!currentSource) co_return co_await WaitForSource();
    co_await GoTo(currentSource->Position());
    co_return State::GetIncredients;
}

Task<CommonCookerFillerState> CommonCookerFiller::GetIncredients() {
    // At an empty bed it does not wait, but tries another.
    if (co_await TakeIngredient(currentCooker, itemsTypes.front(), currentSource, !useFarms)) {
        // The kind is struck off only once it has been taken. After a failure it is still at the
        // front, so ChooseAndGoToIncredients looks for a source of the same kind again.
        itemsTypes.erase(itemsTypes.begin());
    }
    co_return itemsTypes.empty() ? State::GoToCookerSink : State::ChooseAndGoToIncredients;
}

Task<CommonCookerFillerState> CommonCookerFiller::DropIncredients() {
    co_await DropIngredient(currentCooker->sinkSetups[sinkIndex].sink);
    // With two inputs, the first drop moves the index to 1 and walks on; the second moves it to 2,
    // which ends the cycle.
    if (++sinkIndex < currentCooker->sinkSetups.size()) co_return State::GoToCookerSink;
    ReleaseCooker();
    currentCooker = nullptr;
    co_return State::ChooseCooker;
}

Task<CommonCookerFillerState> CommonCookerFiller::StartOver(float delay) {
    // Released before the pause, so that the cooker is free for other workers during it. The
    // release must also precede the clearing of `currentCooker`, which it reads.
    ReleaseCooker();
    currentCooker = nullptr;
    NoteWaiting();
    co_await Seconds(delay);
    co_return State::ChooseCooker;
}

bool CommonCookerFiller::NextCookerIsUsable() {
    // Without this, repeated polling would leave a trail of cookers reserved by a worker that does
    // not fill them.
    ReleaseCooker();
    currentCooker = CommonStaffManager::Instance->GetNextFreeCooker(*this);
    return currentCooker && currentCooker->CanReceiveResources();
}

void CommonCookerFiller::ReleaseCooker() {
    // The manager may be gone when this is called from OnDisable. `currentCooker` is left set, and
    // releasing it again does nothing unless it has been reserved anew.
    if (currentCooker && CommonStaffManager::Instance) CommonStaffManager::Instance->ReleaseCooker(currentCooker);
}

}  // namespace sh
