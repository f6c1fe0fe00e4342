/*
 * Moves the worker through three jobs in a ring: dirty cups, clean cups, drinks, then dirty cups
 * again. Each job begins in a Choose state that either finds work or passes on to the next job.
 * The hands must be empty when the job changes, since each drop puts down everything carried. For
 * that reason the drop states lead onward only at Carried() == 0 and otherwise try again.
 */
#include "game/restaurants/buffet/buffet_bar_server.h"

#include "game/agents/staff/drink_staff_manager.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(BuffetBarServer);

namespace {

constexpr float kTimeout = 2;

DrinkStaffManager& Bar() {
    return *DrinkStaffManager::Instance;
}

}  // namespace

Task<BuffetBarServerState> BuffetBarServer::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint: co_await GoToDrinkCheckPoint(); co_return State::ChooseDirtyCupSource;

        case State::ChooseDirtyCupSource: co_return co_await ChooseDirtyCupSource();
        // Returns to choosing after each table, so cups from several tables are gathered before
        // the walk to the sink.
        case State::GoToDirtyCupSource: co_await ClearDrinkTable(barTableSource); co_return State::ChooseDirtyCupSource;
        case State::ChooseDirtyCupSink:
            dirtyCupSink = co_await ChooseDirtyPlatesSink();
            co_return State::GoToDirtyCupSink;
        case State::GoToDirtyCupSink: co_await GoTo(dirtyCupSink->Position()); co_return State::DropDirtyCups;
        case State::DropDirtyCups:
            co_await DropAllItems(dirtyCupSink, kTimeout);
            // Leftover cups go back through the choice of sink, so a different one may be picked
            // this time.
            co_return Carried() == 0 ? State::ChooseCleanCupSource : State::ChooseDirtyCupSink;

        case State::ChooseCleanCupSource: co_return co_await ChooseCleanCupSource();
        case State::GoToCleanCupSource:
            // A walk that reports failure leads to a fresh choice, as the stored source may no
            // longer be the right one.
            co_return co_await GoToSource(cleanCupSource, ItemType::CleanCup) ? State::GetCleanCups
                                                                              : State::ChooseCleanCupSource;
        case State::GetCleanCups:
            co_await PickUpItems(cleanCupSource, ItemType::CleanCup, kTimeout);
            // With hands not yet full it looks for another source; ChooseCleanCupSource sends it
            // to the sink with a part load if there is none.
            co_return HandsAreFull() ? State::GoToCleanCupSink : State::ChooseCleanCupSource;
        case State::GoToCleanCupSink: co_await GoTo(Bar().cleanCupSink->Position()); co_return State::DropCleanCups;
        case State::DropCleanCups:
            co_await DropAllItems(Bar().cleanCupSink, kTimeout);
            // Whatever the time-out left in hand would be tipped into the next machine.
            co_return Carried() == 0 ? State::ChooseDrinkCup : State::GoToCleanCupSink;

        case State::ChooseDrinkCup: co_return co_await ChooseDrinkCup();
        case State::GoToDrinkCupSource:
            co_return co_await GoToSource(Bar().drinkCupSource, ItemType::Any) ? State::GetDrinkCups
                                                                               : State::ChooseDirtyCupSource;
        case State::GetDrinkCups:
            co_await PickUpItems(Bar().drinkCupSource, ItemType::Any, kTimeout);
            // Coming away with nothing ends the drinks job, while even a single drink is
            // delivered.
            co_return Carried() == 0 ? State::ChooseDirtyCupSource : State::GoToDrinkCupSink;
        case State::GoToDrinkCupSink: co_await GoTo(Bar().drinkCupSink->Position()); co_return State::DropDrinkCups;
        case State::DropDrinkCups:
            co_await DropAllItems(Bar().drinkCupSink, kTimeout);
            co_return Carried() == 0 ? State::ChooseDrinkCup : State::GoToDrinkCupSink;

        default: co_return State::End;
    }
}

Task<BuffetBarServerState> BuffetBarServer::ChooseDirtyCupSource() {
    // With no work, the three Choose states follow one another in a circle. Their frame waits, 2 +
    // 1 + 1 = 4 a round, keep that circle from spinning within a single frame.
    co_await NextFrame();
    co_await NextFrame();
    if (HandsAreFull()) co_return State::ChooseDirtyCupSink;
    barTableSource = co_await FindDrinkTableToClear();
    if (barTableSource) co_return State::GoToDirtyCupSource;
    // No table is left to clear: a part load is still taken away, and empty hands move on to clean
    // cups.
    co_return Carried() > 0 ? State::ChooseDirtyCupSink : State::ChooseCleanCupSource;
}

Task<BuffetBarServerState> BuffetBarServer::ChooseCleanCupSource() {
    co_await NextFrame();
    if (HandsAreFull()) co_return State::GoToCleanCupSink;
    cleanCupSource = Bar().GetNextCleanCupSource();
    if (cleanCupSource) co_return State::GoToCleanCupSource;
    co_return Carried() > 0 ? State::GoToCleanCupSink : State::ChooseDrinkCup;
}

Task<BuffetBarServerState> BuffetBarServer::ChooseDrinkCup() {
    co_await NextFrame();
    co_return Offers(Bar().drinkCupSource, ItemType::Any) ? State::GoToDrinkCupSource : State::ChooseDirtyCupSource;
}

}  // namespace sh
