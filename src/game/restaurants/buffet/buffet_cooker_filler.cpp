/*
 * Adapts the common cooker filler in two places: how long to hold back from a cooker, and what to
 * do without a source.
 */
#include "game/restaurants/buffet/buffet_cooker_filler.h"

#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item.h"
#include "game/restaurants/buffet/buffet_staff_manager.h"

namespace sh {

SH_COMPONENT(BuffetCookerFiller);

namespace {

constexpr float kPauseWhilePizzaLasts = 4;
constexpr float kPauseWithoutSource = 1;

}  // namespace

Task<CommonCookerFillerState> BuffetCookerFiller::WaitForSource() {
    NoteWaiting();
    co_await Seconds(kPauseWithoutSource);
    co_return State::ChooseAndGoToIncredients;
}

float BuffetCookerFiller::HoldBackFrom(const WorkerConveyor& cooker) const {
    // The manager is asked only about a pizza cooker; for other cookers the answer is 0, no
    // holding back.
    const bool makesPizza = cooker.newItem->itemType == ItemType::Pizza;
    return makesPizza && BuffetStaffManager::Instance->HasEnoughPizza() ? kPauseWhilePizzaLasts : 0;
}

}  // namespace sh
