/*
 * Runs the boss as a chain of states: entering one starts a routine, and that routine sets the
 * next state when it ends. He walks to the desk, idles, walks to the player and speaks, then goes
 * back to the desk or leaves and is destroyed. The `Trigger` methods only raise flags, which
 * `IdleAtDesk` and `Speak` poll, so a request made during a walk waits for its end. The agent
 * moves his own object, while the animated body is placed separately, on the seat or by its
 * gestures.
 */
#include "game/agents/speech/restaurant_boss.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"
#include "game/agents/speech/restaurant_boss_manager.h"
#include "game/agents/speech/speech_bubble.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/player/money/player_resources.h"

namespace sh {

SH_COMPONENT(RestaurantBoss);

namespace {

using State = RestaurantBossState;

constexpr float kPollInterval = 0.1f;
constexpr float kTurnTime = 0.5f;
/// Like an actor, he faces the player only as far as keeps his face in view.
const Vec3 kTowardCamera{0, 0, -1.2f};
constexpr float kFloorSearchDistance = 10;
/// The share of their way by which gestures are drawn back each second, so that he does not wander off.
constexpr float kRootReturnRate = 0.1f;
constexpr float kVisibilityDelay = 1;

std::string SpeakingTrigger(SpeakingEmotion emotion, int variation) {
    return fmt::format("Speak{}-{}", EnumName(emotion), variation);
}

// Without floor in reach he still gets the raw position, so the walk goes on with a logged error
// instead of failing.
Vec3 OnFloor(Vec3 position) {
    if (const auto nearest = Use<Navigation>().NearestPoint(position, kFloorSearchDistance)) return *nearest;
    Log::Error("RestaurantBoss: No walkable floor near the destination");
    return position;
}

}  // namespace

void RestaurantBoss::Describe(Fields& fields) {
    fields.Required("animator", animator).Required("speechBubble", speechBubble).Required("model", model);
    fields.Optional("focusCamera", focusCamera).Optional("emotionAnimationData", emotionAnimationData);
    fields.Optional("visibleArea", visibleArea).Optional("visibleCondition", visibleCondition);
}

void RestaurantBoss::OnStart() {
    agent = Get<NavAgent>();
    agent->SetEnabled(true);
    carryAnimationController = Get<CarryAnimationController>();
    // Has to be in place before the first `SetState`, or that change would start nothing.
    stateMachine.OnChange = [this](State state) { OnStateChange(state); };
    stateMachine.SetState(State::Begin);
    if (visibleCondition) Run(HandleVisibility());
}

void RestaurantBoss::OnStateChange(State state) {
    // The lambdas below hold their own copy, because `GoTo` calls them long after this method has
    // returned.
    const Ref<RestaurantBossManager> manager = RestaurantBossManager::Instance;
    switch (state) {
        case State::Begin: stateMachine.SetState(State::GoToDesk); break;
        case State::GoToDesk: Run(GoTo([manager] { return manager->deskSeat->Position(); }, State::IdleAtDesk)); break;
        case State::IdleAtDesk: Run(IdleAtDesk()); break;
        case State::GoToPlayer: Run(GoTo([manager] { return manager->GetPlayerPosition(); }, State::Speak)); break;
        case State::Speak: Run(Speak()); break;
        case State::Leave: Run(GoTo([manager] { return manager->leaveLocation->Position(); }, State::End)); break;
        case State::End: Owner().Destroy(); break;
    }
}

// Walks to wherever `destination` points at the moment and then enters `next`. It has no time
// limit, so he follows a player who keeps moving.
Routine RestaurantBoss::GoTo(std::function<Vec3()> destination, State next) {
    agent->SetStopped(false);
    // Aimed afresh at every look, as the player moves and the rooms on the way open.
    do {
        agent->SetDestination(OnFloor(destination()));
        co_await Seconds(kPollInterval);
    } while (agent->RemainingDistance() > 2 * agent->stoppingDistance);
    agent->SetStopped(true);
    stateMachine.SetState(next);
}

Routine RestaurantBoss::IdleAtDesk() {
    const Object& seat = *RestaurantBossManager::Instance->deskSeat;
    Object& body = animator->Owner();
    carryAnimationController->SetDisabled(true);
    animator->Play("WorkIdle");
    // The half-second slide from `StopSpeaking` may still be running after a short walk, and would
    // pull him off the seat.
    KillTweens(body);
    body.SetPosition(seat.Position());
    body.SetRotation(seat.Rotation());

    while (!std::exchange(goToPlayer, false)) co_await Seconds(kPollInterval);

    // Puts the body back onto the walking object, which stayed where the agent had stopped beside
    // the seat.
    body.SetLocalPosition(Vec3(0));
    body.SetLocalRotation(Quat());
    carryAnimationController->SetDisabled(false);
    stateMachine.SetState(State::GoToPlayer);
}

Routine RestaurantBoss::Speak() {
    co_await NextFrame();
    const Vec3 toPlayer = Flat(PlayerResources::Instance->Position() - Position());
    // With the player 2 to the right, (2, 0, 0) becomes (2, 0, -2.4), about 50 degrees from him
    // toward the camera. The minimum of 1 matters close up: as 1.2 outweighs the way to the player
    // at any distance, the sum is never zero and always gives a direction.
    RotateTo(Owner(), LookRotation(toPlayer + kTowardCamera * std::max(glm::length(toPlayer), 1.0f)), kTurnTime);
    carryAnimationController->SetDisabled(true);
    co_await NextFrame();
    animator->Play("Idle");
    animator->applyRootMotion = true;

    Object& body = animator->Owner();
    while (!goToDesk && !leave) {
        // A body 1 away from its place comes back by about 0.1 in a second, at any frame rate.
        body.SetLocalPosition(body.LocalPosition() * (1 - kRootReturnRate * Time::Delta()));
        co_await NextFrame();
    }
    StopSpeaking();
    // Leaving wins when both were asked for. `leave` is not cleared by `StopSpeaking`, so it can
    // still be read here.
    stateMachine.SetState(leave ? State::Leave : State::GoToDesk);
}

void RestaurantBoss::StopSpeaking() {
    // Left raised, it would end his next speech as soon as it began.
    goToDesk = false;
    LocalMoveTo(animator->Owner(), Vec3(0), kTurnTime);
    // Clears each trigger name that `ShowBubble` can have set, so that no gesture is left over for
    // after the speech.
    for (const auto [emotion, variationAmount] : emotionAnimationData) {
        for (int variation = 1; variation <= variationAmount; ++variation) {
            animator->ResetTrigger(SpeakingTrigger(emotion, variation));
        }
    }
    animator->applyRootMotion = false;
    carryAnimationController->SetDisabled(false);
}

void RestaurantBoss::ShowBubble(const std::string& text, SpeakingEmotion emotion) {
    speechBubble->ShowBubble("<color=black>" + text, 0, SpeechBubble::BubbleType::Default, true);
    const auto entry = emotionAnimationData.find(emotion);
    // An emotion without animations still gets its bubble, only no gesture.
    if (entry == emotionAnimationData.end() || entry->second < 1) return;
    animator->SetTrigger(SpeakingTrigger(emotion, Random::Range(1, entry->second + 1)));
}

void RestaurantBoss::HideBubble() {
    speechBubble->HideBubble();
}

Routine RestaurantBoss::HandleVisibility() {
    // The locks have hidden his office by the end of the first frame.
    co_await EndOfFrame();
    // With the condition met from the start, the model is left as it is.
    if (!visibleCondition || visibleCondition->IsActive()) co_return;
    while (visibleCondition && !visibleCondition->IsActive()) {
        model->SetActive(visibleArea.Contains(Position()));
        co_await NextFrame();
    }
    // For this last second he stays as the last frame left him, shown or hidden; after it he is
    // shown for good.
    co_await Seconds(kVisibilityDelay);
    model->SetActive(true);
}

}  // namespace sh
