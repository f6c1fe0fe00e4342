/*
 * Runs a worker's endless round: choose a belt and a cooker, fetch food, carry it over and drop
 * what fits. Each round comes back to ChooseFoodSink, also when the walk to the cooker fails.
 * Along the way the chosen belt is told how much is coming, so that its need can be weighed
 * against that of the others.
 */
#include "game/restaurants/sushi/sushi_food_filler.h"

#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/restaurants/sushi/sushi_conveyor.h"
#include "game/restaurants/sushi/sushi_staff_manager.h"

namespace sh {

SH_COMPONENT(SushiFoodFiller);

Task<SushiFoodFillerState> SushiFoodFiller::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint:
            co_await GoNear(SushiStaffManager::Instance->buffetFillerCheckPoint);
            co_return State::ChooseFoodSink;
        case State::ChooseFoodSink: co_return co_await ChooseFoodSink();
        case State::GoToFoodSource:
            co_return co_await GoToSource(foodSource, ItemType::Any) ? State::GetFood : State::ChooseFoodSink;
        case State::GetFood:
            co_await TakeFood(foodSource, sushiConveyor->foodSink, ItemType::Any);
            co_return State::GoToFoodSink;
        case State::GoToFoodSink:
            Promise(Carried());
            co_await GoTo(sushiConveyor->foodSink->Position());
            co_return State::DropFood;
        case State::DropFood:
            co_await DropWhileThereIsRoom(sushiConveyor->foodSink, [this] { Promise(Carried()); });
            co_return State::ChooseFoodSink;
        default: co_return State::End;
    }
}

Task<SushiFoodFillerState> SushiFoodFiller::ChooseFoodSink() {
    co_await NextFrame();
    // The promise is withdrawn before NextJobIsUsable replaces `sushiConveyor`; afterwards the old
    // belt could no longer be told, and would go on counting this load.
    Promise(0);
    const bool usable = NextJobIsUsable();
    // Leftovers from the last drop are delivered first, even when no cooker has food ready.
    if (sushiConveyor && Carried() > 0) co_return State::GoToFoodSink;
    if (!usable) co_await Idle([this] { return NextJobIsUsable(); });
    co_await Seconds(kPauseBeforeWalk);
    co_return State::GoToFoodSource;
}

bool SushiFoodFiller::NextJobIsUsable() {
    sushiConveyor = SushiStaffManager::Instance->GetNextSushiConveyor();
    const Ref<WorkerConveyor> cooker = SushiStaffManager::Instance->GetNextFoodSource();
    foodSource = cooker ? cooker->source : nullptr;
    return sushiConveyor && foodSource;
}

void SushiFoodFiller::Promise(int items) {
    // The belt keeps a sum over its workers, so it gets only the change: after a promise of 3, a
    // load of 1 sends -2.
    if (sushiConveyor) sushiConveyor->ChangeIncomingFood(items - promised);
    promised = items;
}

}  // namespace sh
