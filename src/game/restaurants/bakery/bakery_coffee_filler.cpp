/*
 * Drives a bakery worker who carries clean cups and coffee from their sources to their sinks.
 * RunState performs one state and returns the next, and the chosen sources and sinks are kept in
 * members between states. ChooseTask picks one of the two rounds; each then checks a source, walks
 * there, picks up, chooses a sink and drops, and returns to ChooseTask once the hands are empty.
 */
#include "game/restaurants/bakery/bakery_coffee_filler.h"

#include "game/agents/staff/common_staff_manager.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/restaurants/bakery/bakery_staff_manager.h"

namespace sh {

SH_COMPONENT(BakeryCoffeeFiller);

Task<BakeryCoffeeFillerState> BakeryCoffeeFiller::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint:
            co_await GoNear(CommonStaffManager::Instance->plateFillerCheckPoint);
            co_return State::ChooseTask;
        case State::ChooseTask: co_return co_await ChooseTask();

        case State::ValidateCupSource:
            co_return co_await ValidateSource(cupSource, ItemType::CleanCup, State::GoToCupSource,
                                              State::ChooseCupSink);
        case State::GoToCupSource:
            // The await binds tighter than the conditional, so the outcome of the walk decides: on
            // failure another source is tried.
            co_return co_await GoToSource(cupSource, ItemType::CleanCup) ? State::GetCups : TryNextCupSource();
        case State::GetCups:
            co_await PickUpItems(cupSource, ItemType::CleanCup, kNoTimeout);
            // Hands that are not yet full lead to another cup source. If that one has nothing to
            // offer, ValidateSource sends a partial load on to a sink.
            co_return HandsAreFull() ? State::ChooseCupSink : TryNextCupSource();
        case State::ChooseCupSink: co_return co_await ChooseCupSink();
        case State::GoToCupSink: co_await GoTo(cupSink->Position()); co_return State::DropCups;
        case State::DropCups:
            co_await DropWhileThereIsRoom(cupSink);
            // A sink may fill up before the hands are empty; the rest is then taken to another
            // sink. The coffee round does the same.
            co_return Carried() == 0 ? State::ChooseTask : State::ChooseCupSink;

        case State::ValidateCoffeeSource:
            co_return co_await ValidateSource(coffeeSource, ItemType::Any, State::GoToCoffeeSource,
                                              State::ChooseCoffeeSink);
        case State::GoToCoffeeSource:
            co_return co_await GoToSource(coffeeSource, ItemType::Any) ? State::GetCoffee : TryNextCoffeeSource();
        case State::GetCoffee:
            co_await PickUpItems(coffeeSource, ItemType::Any, kNoTimeout);
            co_return HandsAreFull() ? TryNextCoffeeSource() : State::ChooseCoffeeSink;
        case State::ChooseCoffeeSink: co_return co_await ChooseCoffeeSink();
        case State::GoToCoffeeSink: co_await GoTo(coffeeSink->Position()); co_return State::DropCoffee;
        case State::DropCoffee:
            co_await DropUntilFull(coffeeSink);
            co_return Carried() == 0 ? State::ChooseTask : State::ChooseCoffeeSink;

        default: co_return State::End;
    }
}

Task<BakeryCoffeeFillerState> BakeryCoffeeFiller::ChooseTask() {
    // The check also chooses both sources anew, and it is repeated while idling, so the code below
    // works with the pair from the latest check.
    if (!NextSourcesHaveWork()) co_await Idle([this] { return Carried() > 0 || NextSourcesHaveWork(); });
    // Cups and coffee take turns while both sources have something. After a coffee round cups come
    // first and clear the flag, so the following choice falls through to coffee.
    if (lastTaskCoffee && Offers(cupSource, ItemType::Any)) {
        lastTaskCoffee = false;
        co_return State::ValidateCupSource;
    }
    lastTaskCoffee = true;
    co_return Offers(coffeeSource, ItemType::Any) ? State::ValidateCoffeeSource : State::ValidateCupSource;
}

/// Decides between fetching more from that source and delivering what it has.
Task<BakeryCoffeeFillerState> BakeryCoffeeFiller::ValidateSource(Ref<ItemSource> source, ItemType itemType, State fetch,
                                                                 State deliver) {
    // Costs at least one frame per check, so a run of sources with nothing to offer cannot pass
    // within a single frame.
    co_await NextFrame();
    // Full hands or a source without the item end the fetching: a worker holding something
    // delivers it, and one with empty hands chooses a task again.
    if (HandsAreFull() || !Offers(source, itemType)) co_return Carried() > 0 ? deliver : State::ChooseTask;
    co_await Seconds(kPauseBeforeWalk);
    co_return fetch;
}

Task<BakeryCoffeeFillerState> BakeryCoffeeFiller::ChooseCupSink() {
    co_await NextFrame();
    // Stores the candidate and reports whether there is one, so when the wait ends cupSink is set
    // for the walk.
    const auto findSink = [this] {
        cupSink = CommonStaffManager::Instance->GetNextCleanPlatesSink();
        return static_cast<bool>(cupSink);
    };
    co_await WaitFor(findSink, kIdlePoll);
    co_return State::GoToCupSink;
}

Task<BakeryCoffeeFillerState> BakeryCoffeeFiller::ChooseCoffeeSink() {
    // The assignment inside the test keeps the sink that was found to have room, which is the one
    // GoToCoffeeSink walks to.
    co_await IdleUnless([this] { return HasRoom(coffeeSink = BakeryStaffManager::Instance->GetNextCoffeeSink()); });
    co_await Seconds(kPauseBeforeWalk);
    co_return State::GoToCoffeeSink;
}

BakeryCoffeeFillerState BakeryCoffeeFiller::TryNextCupSource() {
    // Cups share the common staff's plate sources; the item type passed along is what narrows them
    // to clean cups.
    cupSource = CommonStaffManager::Instance->GetNextPlateSource();
    return State::ValidateCupSource;
}

BakeryCoffeeFillerState BakeryCoffeeFiller::TryNextCoffeeSource() {
    coffeeSource = BakeryStaffManager::Instance->GetNextCoffeeSource();
    return State::ValidateCoffeeSource;
}

bool BakeryCoffeeFiller::NextSourcesHaveWork() {
    // Both sources are assigned before either is tested, because the short-circuit in the return
    // would otherwise skip the coffee source whenever cups are on offer.
    coffeeSource = BakeryStaffManager::Instance->GetNextCoffeeSource();
    cupSource = CommonStaffManager::Instance->GetNextPlateSource();
    return Offers(cupSource, ItemType::CleanCup) || Offers(coffeeSource, ItemType::Any);
}

}  // namespace sh
