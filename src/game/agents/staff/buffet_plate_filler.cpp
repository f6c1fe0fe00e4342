/*
 * Carries clean plates in a loop of states, in which each handler awaits a walk or a transfer and
 * returns the state to run next. The choosing states store their pick in `plateSource` and
 * `plateSink`, which the walking and transfer states then read, so a choice has to come before
 * them.
 */
#include "game/agents/staff/buffet_plate_filler.h"

#include "engine/scene/scene.h"
#include "game/agents/staff/common_staff_manager.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(BuffetPlateFiller);

void BuffetPlateFiller::OnStart() {
    // May find none, in which case ChoosePlateSink asks the manager.
    sinkProvider = Scene::FindComponent<ICleanPlatesSinkProvider>();
    StaffRoutine::OnStart();
}

Task<BuffetPlateFillerState> BuffetPlateFiller::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint:
            co_await GoNear(CommonStaffManager::Instance->plateFillerCheckPoint);
            co_return State::ChoosePlateSource;
        case State::ChoosePlateSource: co_return co_await ChoosePlateSource();
        case State::GoToPlateSource:
            co_return co_await GoToSource(plateSource, ItemType::CleanPlates) ? State::GetPlates
                                                                              : State::ChoosePlateSource;
        case State::GetPlates:
            co_await PickUpItems(plateSource, ItemType::CleanPlates, kNoTimeout);
            // Hands that are only partly full go back to ChoosePlateSource, which decides whether
            // to top up or deliver.
            co_return HandsAreFull() ? State::ChoosePlateSink : State::ChoosePlateSource;
        case State::ChoosePlateSink: co_return co_await ChoosePlateSink();
        case State::GoToPlateSink: co_await GoTo(plateSink->Position()); co_return State::DropPlates;
        case State::DropPlates:
            co_await DropWhileThereIsRoom(plateSink);
            // Leftover plates go to another sink before any more are fetched: with 5 carried and
            // room for 3, the other 2 cause a new choice of sink.
            co_return Carried() == 0 ? State::ChoosePlateSource : State::ChoosePlateSink;
        default: co_return State::End;
    }
}

Task<BuffetPlateFillerState> BuffetPlateFiller::ChoosePlateSource() {
    co_await NextFrame();
    co_await NextFrame();
    if (HandsAreFull()) co_return State::ChoosePlateSink;
    if (!NextSourceHasPlates()) {
        if (!NextSourceHasPlates() && Carried() > 0) co_return State::ChoosePlateSink;
        // `Carried() > 0` is tested first, so a worker that already holds plates keeps the source
        // that the second probe found instead of asking for another.
        co_await Idle([this] { return Carried() > 0 || NextSourceHasPlates(); });
    }
    co_await Seconds(kPauseBeforeWalk);
    co_return State::GoToPlateSource;
}

Task<BuffetPlateFillerState> BuffetPlateFiller::ChoosePlateSink() {
    co_await NextFrame();
    co_await WaitFor(
        [this] {
            // A provider replaces the manager entirely: when it answers none, the wait goes on and
            // the manager is not asked.
            plateSink = sinkProvider ? sinkProvider->GetNextCleanPlatesSink()
                                     : CommonStaffManager::Instance->GetNextCleanPlatesSink();
            return static_cast<bool>(plateSink);
        },
        kIdlePoll);
    co_return State::GoToPlateSink;
}

// Overwrites `plateSource` even when the answer is false, so each call is a probe of another
// source and not a repeatable test.
bool BuffetPlateFiller::NextSourceHasPlates() {
    plateSource = CommonStaffManager::Instance->GetNextPlateSource();
    return Offers(plateSource, ItemType::CleanPlates);
}

}  // namespace sh
