/*
 * Runs a worker's loop of picking a counter in need, fetching its food and filling it up. Each
 * state does one step and returns the next, and the chosen source and counter are handed from
 * state to state through two fields. They are set while the worker idles, so the choosing state
 * must come before any walk.
 */
#include "game/agents/staff/buffet_food_filler.h"

#include "game/agents/round_robin.h"
#include "game/agents/staff/food_filler_staff_manager.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(BuffetFoodFiller);

Task<BuffetFoodFillerState> BuffetFoodFiller::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint:
            co_await NextFrame();
            co_await NextFrame();
            co_await GoNear(FoodFillerStaffManager::Instance->buffetFillerCheckPoint);
            co_return State::ChooseFoodSink;
        case State::ChooseFoodSink: co_await ChooseFoodSink(); co_return State::GoToFoodSource;
        case State::GoToFoodSource:
            // If the source cannot be reached or used, the whole job is chosen anew, counter
            // included.
            co_return co_await GoToSource(foodSource, ItemType::Any) ? State::GetFood : State::ChooseFoodSink;
        case State::GetFood: co_await TakeFood(foodSource, foodSink, foodSink->itemType); co_return State::GoToFoodSink;
        case State::GoToFoodSink: co_await GoTo(foodSink->Position()); co_return State::DropFood;
        case State::DropFood: co_await DropFood(); co_return State::ChooseFoodSink;
        default: co_return State::End;
    }
}

Routine BuffetFoodFiller::ChooseFoodSink() {
    co_await NextFrame();
    co_await IdleUnless([this] { return NextJobIsUsable(); });
    co_await Seconds(kPauseBeforeWalk);
}

Routine BuffetFoodFiller::DropFood() {
    const double start = Time::Now();
    // The time limit ends the wait at a counter that takes no more; the worker then looks for
    // another job with the rest still on its stack.
    while (CarriedOfKind(foodSink->itemType) > 0 && Time::Now() - start < kLongestDrop) {
        // A refused item is tried again on the next frame, while an accepted one is followed by a
        // pause.
        if (HandOver(*foodSink, foodSink->itemType)) co_await Seconds(kItemInterval);
        co_await NextFrame();
    }
    co_await NextFrame();
}

// The test itself fills both fields, so when it succeeds the later states find their job in them.
// The counter is checked first because its item type decides which source to ask for.
bool BuffetFoodFiller::NextJobIsUsable() {
    FoodFillerStaffManager& dispatcher = *FoodFillerStaffManager::Instance;
    foodSink = dispatcher.GetNextFoodSink(*this);
    if (!kIsActive(foodSink)) return false;
    foodSource = dispatcher.GetNextFoodSource(foodSink->itemType);
    return HasRoom(foodSink) && Offers(foodSource, ItemType::Any);
}

}  // namespace sh
