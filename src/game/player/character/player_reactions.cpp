/*
 * Plays short scenes in which the character acts by itself. A reaction blocks touches and carry
 * animation, turns the body, plays its clip and then hands control back. The forced entry wraps a
 * victory reaction and a walk by the navigation agent in a held focus and a focus camera, both of
 * which are given up at the end.
 */
#include "game/player/character/player_reactions.h"

#include "engine/animation/animator.h"
#include "engine/audio/feedback.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/items/zones/enter_zone.h"
#include "game/player/character/player_free_base.h"

namespace sh {
namespace {

const Vec3 kFacingCamera{0, 150, 0};
constexpr float kTurnDuration = 0.3f;
constexpr float kVictoryDuration = 1;
constexpr float kDrinkDuration = 2.5f;
constexpr float kAfterDrinkDuration = 1;

// The walk into a portal, in seconds and in order.
constexpr float kForcedEnterDelay = 0.5f;
constexpr float kCameraMove = 1;
constexpr float kPauseBeforeWalk = 0.5f;
constexpr float kTurnToWalk = 0.1f;
constexpr float kWalkTimeout = 5;
constexpr float kLastStride = 0.1f;
constexpr float kPauseAfterWalk = 0.7f;

}  // namespace

SH_COMPONENT(PlayerReactions);

void PlayerReactions::Describe(Fields& fields) {
    fields.Required("cameraPivot", cameraPivot).Required("body", body).Required("stackRoot", stackRoot);
    fields.Required("reactionCamera", reactionCamera).Required("drinkingFeedback", drinkingFeedback);
    fields.Required("victoryFeedback", victoryFeedback).Required("cupModel", cupModel);
}

void PlayerReactions::OnCreate() {
    Instance = this;
    carryAnimationController = Get<CarryAnimationController>();
    playerFreeBase = Get<PlayerFreeBase>();
    agent = Get<NavAgent>();
    // The agent is on only during `WalkOnto`; `OnLateUpdate` also takes its enabled state as the
    // sign that such a walk is going on.
    agent->SetEnabled(false);
    origCameraPivotRotation = cameraPivot->Rotation();
    cupModel->SetActive(false);
}

void PlayerReactions::OnLateUpdate() {
    // The agent turns the whole character, so the pivot's world rotation is put back after the
    // frame's updates.
    if (agent->IsEnabled()) cameraPivot->SetRotation(origCameraPivotRotation);
}

void PlayerReactions::PlayReaction(PlayerReactionType reactionType) {
    // A stopped reaction never reaches its own cleanup. The new one sets the same flags again and
    // clears them when it finishes.
    reaction.Stop();
    reaction = Run(Reaction(reactionType));
}

void PlayerReactions::SetReacting(bool reacting) {
    playerFreeBase->SetReactingState(reacting);
    stackRoot->SetActive(!reacting);
}

Routine PlayerReactions::Reaction(PlayerReactionType reactionType) {
    carryAnimationController->SetDisabled(true);
    SetReacting(true);
    // A drink that was cut short leaves the cup showing, so it is hidden before any reaction
    // starts.
    cupModel->SetActive(false);
    co_await LocalRotateTo(body, kFacingCamera, kTurnDuration);
    switch (reactionType) {
        case PlayerReactionType::Victory:
            carryAnimationController->animator->Play("Victory");
            victoryFeedback->Play();
            co_await Seconds(kVictoryDuration);
            break;
        case PlayerReactionType::Drink:
            cupModel->SetActive(true);
            carryAnimationController->animator->Play("Drink");
            drinkingFeedback->Play();
            co_await Seconds(kDrinkDuration);
            cupModel->SetActive(false);
            co_await Seconds(kAfterDrinkDuration);
            break;
        // An unknown type still falls through to the cleanup below, so the player gets control
        // back.
        default: Log::Warning("No reaction for {}", static_cast<int>(reactionType));
    }
    SetReacting(false);
    carryAnimationController->SetDisabled(false);
}

void PlayerReactions::ForcedEnter(Ref<EnterZone> worldPortalEnterZone) {
    After(kForcedEnterDelay, [this, zone = worldPortalEnterZone] {
        // The focus is held while the walk runs; `MoveAndEnter` ends it by releasing the same
        // `focusId`.
        const auto walk = [self = Ref(this), zone] { self->Run(self->MoveAndEnter(zone)); };
        FocusHandler::Instance->RequestFocus(FocusHandler::HoldFocusUntilReleased(walk, focusId), /*delayAfter=*/0,
                                             /*controllable=*/false, /*enterAble=*/true);
    });
}

Routine PlayerReactions::MoveAndEnter(Ref<EnterZone> zone) {
    Hub::emit<HubEvent::EnterFocusCamera>(reactionCamera);
    stackRoot->SetActive(false);
    co_await Seconds(kCameraMove);
    PlayReaction(PlayerReactionType::Victory);
    co_await reaction;
    // The victory reaction ended with `SetReacting(false)`, which showed the stack and let touches
    // through. This blocks both again for the walk.
    SetReacting(true);
    co_await Seconds(kPauseBeforeWalk);
    // The portal may be gone by now; the walk is then skipped, but camera and focus are still
    // released below.
    if (zone) co_await WalkOnto(zone);
    co_await Seconds(kPauseAfterWalk);
    SetReacting(false);
    Hub::emit<HubEvent::ExitFocusCamera>();
    FocusHandler::Instance->ReleaseFocus(focusId);
}

Routine PlayerReactions::WalkOnto(Ref<EnterZone> zone) {
    const Quat restingRotation = Owner().Rotation();
    carryAnimationController->SetRunningState(true);
    // Not awaited, so the body swings to the character's forward direction while the agent is
    // already setting off.
    LocalRotateTo(body, Vec3(0), kTurnToWalk);
    agent->SetEnabled(true);
    agent->SetDestination(zone->Position());
    const double timeout = Time::Now() + kWalkTimeout;
    // The test for a vanished zone comes first, so that `IsInUse` is not asked of it. The timeout
    // ends a walk that cannot reach the pad.
    co_await Until([&] { return !zone || zone->IsInUse() || Time::Now() >= timeout; });
    co_await Seconds(kLastStride);
    agent->SetEnabled(false);
    carryAnimationController->SetRunningState(false);

    // The agent turned the whole character; from here on only the body turns again.
    const Quat heading = body->Rotation();
    Owner().SetRotation(restingRotation);
    body->SetRotation(heading);
    // With the agent off, `OnLateUpdate` no longer holds the pivot, so it is set once more after
    // the character's rotation changed.
    cameraPivot->SetRotation(origCameraPivotRotation);
}

}  // namespace sh
