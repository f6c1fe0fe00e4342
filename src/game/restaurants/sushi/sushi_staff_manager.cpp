/*
 * Picks where staff should go next. Belts are first filtered by whether they can be served and
 * then compared by a need value, of which the lowest wins. Cookers are not compared but taken in
 * turn.
 */
#include "game/restaurants/sushi/sushi_staff_manager.h"

#include "game/agents/round_robin.h"
#include "game/agents/staff/common_staff_manager.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/restaurants/sushi/sushi_conveyor.h"

namespace sh {

SH_COMPONENT(SushiStaffManager);

namespace {

Ref<SushiConveyor> Neediest(const std::vector<Ref<SushiConveyor>>& belts, float (SushiConveyor::*value)() const) {
    // Without belts, min_element would return the end, which must not be dereferenced.
    if (belts.empty()) return {};
    return *std::ranges::min_element(belts, {}, [value](const auto& belt) { return std::invoke(value, *belt); });
}

}  // namespace

void SushiStaffManager::Describe(Fields& fields) {
    fields.Required("sushiConveyors", sushiConveyors).Optional("buffetFillerCheckPoint", buffetFillerCheckPoint);
}

Ref<SushiConveyor> SushiStaffManager::GetNextSushiConveyor() const {
    // A belt with a full food tray is left out however great its need, so a worker is not sent
    // where nothing fits.
    const auto takesFood = [](const auto& belt) { return kIsActive(belt) && belt->foodSink->CanReceiveAmount() > 0; };
    return Neediest(AllThat(sushiConveyors, takesFood), &SushiConveyor::GetFoodValue);
}

Ref<WorkerConveyor> SushiStaffManager::GetNextFoodSource() {
    const auto& cookers = CommonStaffManager::Instance->allCookers;
    const auto hasFood = [](const auto& cooker) { return cooker && cooker->IsLive() && cooker->source->CanPickUp(); };
    // The index is a member because the turn has to carry over from one call to the next.
    return NextInTurn(cookers, foodSourceIndex, hasFood, cookers.size());
}

Ref<ItemSink> SushiStaffManager::GetNextCleanPlatesSink() {
    // Only the tray has to be active here. Room on it is not asked for, unlike with food.
    const auto takesPlates = [](const auto& belt) { return belt && kIsActive(belt->plateSink); };
    if (const auto belt = Neediest(AllThat(sushiConveyors, takesPlates), &SushiConveyor::GetPlateValue)) {
        return belt->plateSink;
    }
    Log::Error("No active SushiConveyor found");
    return {};
}

}  // namespace sh
