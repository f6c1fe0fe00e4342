/*
 * Walks the worker round a loop: pick a maker, fetch cones, fill the maker, collect ice cream,
 * fill the counter. The Choose states store their target in currentCooker, icecreamSource or
 * icecreamSink, and the states after them rely on it being set. NextMakerHasRoom,
 * NextOutputHasIcecream and CounterHasRoom store as they test, so calling one also changes the
 * target. The first two jobs wait through IdleAWhile, which lets the worker give up on one and try
 * the other.
 */
#include "game/restaurants/bakery/bakery_icecream_server.h"

#include "game/agents/staff/common_staff_manager.h"
#include "game/items/machines/conveyor_source.h"
#include "game/items/machines/conveyor_transformer.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/restaurants/bakery/bakery_staff_manager.h"

namespace sh {

SH_COMPONENT(BakeryIcecreamServer);

namespace {

constexpr float kPauseAfterChoosingMaker = 0.05f;
constexpr float kMissingConesPoll = 1;
/// Longer than a working maker ever takes over one cone.
constexpr float kPatience = 10;

}  // namespace

void BakeryIcecreamServer::OnStart() {
    // Looked up before the base class starts, so that the cone source is already stored if the
    // routine begins there.
    if (const auto cones = CommonStaffManager::Instance->GetIncredientSourceWithType(ItemType::IcecreamCone)) {
        icecreamConeSource = cones->itemSource;
    }
    StaffRoutine::OnStart();
}

Task<bool> BakeryIcecreamServer::GoTo(Vec3 position, Interrupt /*interruptCallback*/, bool addRandomPosition) {
    // The interrupt is dropped, so a caller's condition cannot cut this walk short.
    return GoToSilently(position, addRandomPosition);
}

Task<BakeryIcecreamServerState> BakeryIcecreamServer::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint:
            co_await NextFrame();
            co_await NextFrame();
            co_await GoNear(BakeryStaffManager::Instance->icecreamServerCheckpoint);
            co_return State::ChooseIcecreamCooker;

        case State::ChooseIcecreamCooker: co_return co_await ChooseIcecreamCooker();
        case State::GoToIncredients:
            co_await WaitFor([this] { return static_cast<bool>(icecreamConeSource); }, kMissingConesPoll);
            co_await GoTo(icecreamConeSource->Position());
            co_return State::GetIncredients;
        case State::GetIncredients: co_await GetIncredients(); co_return State::GoToCookerSink;
        case State::GoToCookerSink: co_await GoTo(currentCooker->sink->Position()); co_return State::DropIncredients;
        case State::DropIncredients:
            co_await DropUntilFull(currentCooker->sink);
            // Cones left over when the maker filled up go to another one: ChooseIcecreamCooker
            // skips the trip for cones while something is carried.
            co_return Carried() == 0 ? State::ChooseIcecreamSource : State::ChooseIcecreamCooker;

        case State::ChooseIcecreamSource: co_return co_await ChooseIcecreamSource();
        case State::GoToIcecreamSource:
            if (icecreamSource) co_await GoTo(icecreamSource->Position());
            co_return State::GetIcecream;
        case State::GetIcecream:
            co_await PickUpItems(icecreamSource, ItemType::Any, kNoTimeout);
            co_return HandsAreFull() ? State::ChooseIcecreamSource : State::ChooseIcecreamSink;
        case State::ChooseIcecreamSink:
            // CounterHasRoom also sets icecreamSink, which the walk and the drop dereference, so
            // this state has to come before them.
            co_await IdleUnless([this] { return CounterHasRoom(); });
            co_await Seconds(kPauseBeforeWalk);
            co_return State::GoToIcecreamSink;
        case State::GoToIcecreamSink: co_await GoTo(icecreamSink->Position()); co_return State::DropIcecream;
        case State::DropIcecream: co_await DropIcecream(); co_return State::ChooseIcecreamCooker;

        default: co_return State::End;
    }
}

Task<BakeryIcecreamServerState> BakeryIcecreamServer::ChooseIcecreamCooker() {
    co_await NextFrame();
    // The first test avoids idling when the next maker already has room. While idling, each test
    // asks for the next maker in turn, so the worker is not tied to one that stays full.
    if (!NextMakerHasRoom() && !co_await IdleAWhile([this] { return NextMakerHasRoom(); })) {
        // Makers whose output is full take no cones until somebody empties them, and that needs free hands.
        DestroyCarried();
        co_return State::ChooseIcecreamSource;
    }
    co_await Seconds(kPauseAfterChoosingMaker);
    co_return Carried() == 0 ? State::GoToIncredients : State::GoToCookerSink;
}

/// Takes no more cones than the maker has room for, and waits at an empty tray for them.
Routine BakeryIcecreamServer::GetIncredients() {
    // The limit is worked out again on each pass, because the maker's room can change meanwhile.
    // With room for 3 and a stack limit of 5 it stops at 3 cones; if the room shrinks to 2 while
    // it holds 2, it stops there.
    while (Carried() < std::min(currentCooker->sink->CanReceiveAmount(), stacker->maxStackSize)) {
        if (icecreamConeSource->CanPickUp()) {
            GrabItem(*icecreamConeSource);
        } else {
            NoteWaiting();
        }
        co_await Seconds(kItemInterval);
    }
}

Task<BakeryIcecreamServerState> BakeryIcecreamServer::ChooseIcecreamSource() {
    co_await NextFrame();
    if (HandsAreFull()) co_return State::ChooseIcecreamSink;
    if (!NextOutputHasIcecream()) {
        if (!NextOutputHasIcecream() && Carried() > 0) co_return State::ChooseIcecreamSink;
        // The player may have taken what its cones became.
        const bool found = co_await IdleAWhile([this] { return Carried() > 0 || NextOutputHasIcecream(); });
        // No ice cream turned up within kPatience, so it goes back to supplying cones.
        if (!found) co_return State::ChooseIcecreamCooker;
    }
    co_await Seconds(kPauseBeforeWalk);
    co_return State::GoToIcecreamSource;
}

// Stays until the hands are empty, without a time limit; a full counter only makes it idle until
// there is room. ChooseIcecreamCooker, which comes next, treats whatever is carried as cones, so
// no ice cream may be left over.
Routine BakeryIcecreamServer::DropIcecream() {
    while (Carried() > 0) {
        if (HasRoom(icecreamSink)) {
            HandOver(*icecreamSink, ItemType::Any);
        } else {
            co_await Idle([this] { return HasRoom(icecreamSink); });
        }
        co_await Seconds(kItemInterval);
    }
}

Task<bool> BakeryIcecreamServer::IdleAWhile(Interrupt findsWork) {
    const double deadline = Time::Now() + kPatience;
    bool found = false;
    co_await Idle([&] {
        // Work is tested before the clock, so a find on the very last check still counts. The
        // captures by reference hold because this coroutine keeps its locals until Idle has
        // finished.
        found = findsWork();
        return found || Time::Now() > deadline;
    });
    co_return found;
}

bool BakeryIcecreamServer::NextMakerHasRoom() {
    currentCooker = BakeryStaffManager::Instance->GetNextIcecreamMaker();
    // No maker at all counts as no room, so callers may use currentCooker only after a true
    // answer.
    return currentCooker && HasRoom(currentCooker->sink);
}

bool BakeryIcecreamServer::NextOutputHasIcecream() {
    icecreamSource = BakeryStaffManager::Instance->GetNextIcecreamSource();
    return Offers(icecreamSource, ItemType::Any);
}

bool BakeryIcecreamServer::CounterHasRoom() {
    icecreamSink = BakeryStaffManager::Instance->GetNextIcecreamSink();
    return HasRoom(icecreamSink);
}

}  // namespace sh
