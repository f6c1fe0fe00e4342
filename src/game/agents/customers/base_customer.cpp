/*
 * Drives a customer from the lobby line into the restaurant or away again. OnBaseState answers a
 * state change by starting that state's routine, which sets the next state when it ends: walk to
 * the line, wait there, then either None, where EnterRestaurant takes over, or Leave and End. The
 * nav agent is enabled for walking to a line and disabled while standing in one. JoinLine uses the
 * line that EnterLine has stored, so EnterLine has to come first.
 */
#include "game/agents/customers/base_customer.h"

#include "engine/navigation/nav_agent.h"
#include "game/agents/customers/customer_look.h"
#include "game/agents/customers/line_manager.h"
#include "game/agents/speech/speech_bubble_trigger.h"
#include "game/foundation/core/hub.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/player/money/money_emitter.h"

namespace sh {
namespace {

constexpr std::string_view kRouteName = "route";
constexpr float kLengthInLine = 0.8f;
// Compared with a squared length: 1e-10 is the square of 0.00001.
constexpr float kStillDistanceSquared = 1e-10f;

constexpr float kLeastPatience = 15;
constexpr float kMostPatience = 25;
constexpr float kLobbyPoll = 0.5f;
constexpr float kLobbyComplaintDelay = 6;
constexpr float kPauseAtOpenDoor = 0.2f;
constexpr float kPauseAfterShutDoor = 1.5f;

}  // namespace

void BaseCustomer::EnterLine(Ref<LineManager> line) {
    currentLinemanager = line;
    line->ReserveQueue(agent);
    agent->SetEnabled(true);
}

void BaseCustomer::OnCreate() {
    Person::OnCreate();
    look = Owner().GetInChildren<CustomerLook>();
    moneyEmitter = Get<MoneyEmitter>();
    customerSpeechBubbleTrigger = Get<CustomerSpeechBubbleTrigger>();
    agent->SetEnabled(false);
    baseStateMachine.OnChange = [this](BaseCustomerState state) { OnBaseState(state); };
}

void BaseCustomer::OnUpdate() {
    Person::OnUpdate();
    const bool moved = SquaredLength(Position() - lastPosition) >= kStillDistanceSquared;
    // Moves on only when a step counts, so slow drift adds up: three steps of 0.000004 in one
    // direction make 0.000012 and pass as movement.
    if (moved) lastPosition = Position();
    carryAnimationController->SetRunningState(moved);
}

void BaseCustomer::FollowRoute(Routine newRoute) {
    StopRoutines(kRouteName);
    Run(std::move(newRoute), kRouteName);
}

void BaseCustomer::Leave() {
    // Leaving has already begun in these states, and a second pass would start WalkAway again.
    if (GetBaseState() == BaseCustomerState::Leave || GetBaseState() == BaseCustomerState::End) return;
    StopRoutines(kRouteName);
    LeaveLine();
    baseStateMachine.SetState(BaseCustomerState::Leave);
}

Routine BaseCustomer::GoToLine(Ref<LineManager> line) {
    EnterLine(line);
    SetOff(line->GetEndOfTheLinePosition());
    do {
        co_await Seconds(kWalkPoll);
        const Vec3 end = line->GetEndOfTheLinePosition();
        // The end of the line can move during the walk; only then is a new course set.
        if (agent->Destination() != end) SetOff(end);
    } while (!HasFinishedWalking());
}

void BaseCustomer::JoinLine() {
    agent->SetEnabled(false);
    // Reset before EnterQueue, so a call that comes from inside it is not lost.
    called = false;
    currentLinemanager->EnterQueue({agent, Owner(), kLengthInLine, [self = Ref(this)] { self->called = true; }});
}

bool BaseCustomer::IsCalled() {
    carryAnimationController->SetWaitingState(!called);
    return called;
}

void BaseCustomer::LeaveLine() {
    // The exchange empties the field, so leaving again does nothing.
    if (const auto line = std::exchange(currentLinemanager, nullptr)) line->LeaveQueue(agent);
}

void BaseCustomer::Say(CustomerSpeechMomentType moment, float delay) {
    customerSpeechBubbleTrigger->SetSpeechMoment(moment, delay);
}

void BaseCustomer::OnBaseState(BaseCustomerState state) {
    NoteActivity(state);
    NoteProgress();
    switch (state) {
        case BaseCustomerState::None: break;
        case BaseCustomerState::Begin: baseStateMachine.SetState(BaseCustomerState::GoToLobbyLineManager); break;
        case BaseCustomerState::GoToLobbyLineManager: Run(GoToLobby()); break;
        case BaseCustomerState::WaitInLobbyLine: Run(WaitInLobbyLine()); break;
        case BaseCustomerState::Leave: Run(WalkAway()); break;
        case BaseCustomerState::End:
            // Emitted before Destroy, while the component passed along is still there.
            Hub::emit<HubEvent::CustomerRemoved>(Ref<Component>(this));
            Owner().Destroy();
            break;
    }
}

Routine BaseCustomer::GoToLobby() {
    co_await GoToLine(lobbyLineManager);
    baseStateMachine.SetState(BaseCustomerState::WaitInLobbyLine);
}

Routine BaseCustomer::WaitInLobbyLine() {
    // One deadline covers both the wait for a call and the wait at the door: with 20 seconds of
    // patience and a call after 12, the door gets 8.
    const double deadline = Time::Now() + Random::Range(kLeastPatience, kMostPatience);
    JoinLine();
    Say(CustomerSpeechMomentType::WaitingToGetInLong, kLobbyComplaintDelay);
    if (!co_await WaitForAdmission(deadline)) {
        Leave();
        co_return;
    }
    hasEntered = true;
    LeaveLine();
    baseStateMachine.SetState(BaseCustomerState::None);
    EnterRestaurant();
}

Task<bool> BaseCustomer::WaitForAdmission(double deadline) {
    const auto waitedTooLong = [deadline] { return Time::Now() > deadline; };
    co_await WaitFor([&] { return IsCalled() || waitedTooLong(); }, kLobbyPoll);
    carryAnimationController->SetWaitingState(false);
    // Looks at called, not the time, so a call seen at the very poll that ends the wait still
    // counts.
    if (!called) co_return false;

    // Once it has seen the door open it does not ask again.
    bool admitted = CanEnterRestaurant();
    if (admitted) {
        co_await Seconds(kPauseAtOpenDoor);
    } else {
        // The door is tried before the deadline, so one found open at the last poll still lets the
        // customer in.
        co_await WaitFor([&] { return (admitted = CanEnterRestaurant()) || waitedTooLong(); }, kLobbyPoll);
        co_await Seconds(kPauseAfterShutDoor);
    }
    Say(CustomerSpeechMomentType::None);
    co_return admitted;
}

Routine BaseCustomer::WalkAway() {
    co_await GoTo(leavePosition);
    baseStateMachine.SetState(BaseCustomerState::End);
}

}  // namespace sh
