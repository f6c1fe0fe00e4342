/*
 * Turns touch drags into walking: a drag becomes a pull of length 0 to 1, is rotated to the
 * camera's heading, and is scaled in Move by the upgrade speed, the boost and the frame time.
 * OnUpdate handles what needs no touch, namely ending the run, rescuing a fallen player, turning
 * the body and pacing the animation. `stoppedControl` gates both paths, and focus changes and hub
 * events switch it through StartControls and StopControls.
 */
#include "game/player/character/player_free_base.h"

#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/ease.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/input/controls_ui.h"
#include "game/foundation/input/touch_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/player/boosts/boost_manager.h"
#include "game/player/progress/player_upgrade_manager.h"

namespace sh {
namespace {

constexpr float kFallenBelow = -0.5f;
const Vec3 kRescuePoint{17, 0.2f, -14};
constexpr float kTurnRate = 10;
constexpr float kSnapAngle = 3;
constexpr float kSlowestAnimation = 0.4f;
constexpr float kSettleDuration = 2;
constexpr float kSettleStep = 0.001f;

/// The factor by which the full pull grows with the physical width of a phone's screen; 1 on anything else.
float InchMultiplier() {
    constexpr float kUsualInches = 2.8f, kLeast = 0.5f, kMost = 1.1f;
    const Input& input = Use<Input>();
    // A screen of 1170 pixels at 390 dots per inch is 3 inches wide and gives about 1.07; one of
    // 4.2 inches would give 1.5 and is held at 1.1. Without a known density the factor is 1.
    return input.dotsPerInch ? std::clamp(input.screenSize.x / *input.dotsPerInch / kUsualInches, kLeast, kMost) : 1;
}

/// How hard a walker at this height is pushed back to the floor.
float VerticalPull(float height) {
    constexpr float kPull = 10, kHarderAbove = 0.3f, kSunkenBelow = -0.1f;
    // The pull is -10 up to a height of 0.3 and grows from there, to -20 at 0.6. Between -0.1 and
    // 0 there is none, and at -0.2 it is +10, back up.
    if (height > 0) return -kPull * std::max(height / kHarderAbove, 1.0f);
    return height < kSunkenBelow ? kPull : 0;
}

}  // namespace

SH_COMPONENT(PlayerFreeBase);

void PlayerFreeBase::Describe(Fields& fields) {
    fields.Required("carryAnimationController", carryAnimationController).Optional("controller", controller);
    fields.Optional("maxSpeedMinLevel", maxSpeedMinLevel).Optional("maxSpeedMaxLevel", maxSpeedMaxLevel);
    fields.Required("defaultTrailEffect", defaultTrailEffect).Optional("boostTrailEffect", boostTrailEffect);
    fields.Optional("disableControls", disableControls).Required("body", body);
    fields.Optional("maxJoystickPull", maxJoystickPull);
}

void PlayerFreeBase::OnStart() {
    // Starting from the present rotation and position keeps the body from turning, and the first
    // measured speed from jumping, before any input.
    targetBodyRotation = body->Rotation();
    lastPosition = Position();
    if (!disableControls) StartControls();
    FocusHandler::Instance->OnControllableChanged.Add(this, &PlayerFreeBase::OnControllableChanged);
    Hub::on<HubEvent::DisableControls>(this, &PlayerFreeBase::StopControls);
    Hub::on<HubEvent::EnableControls>(this, &PlayerFreeBase::StartControls);
    Hub::on<HubEvent::LockedRoomUnlocked>(this, [this] { Run(FakeMove()); });
    Hub::on<HubEvent::BoostChanged>(this, &PlayerFreeBase::OnBoostChanged);
    Hub::on<HubEvent::PlayerUpgraded>(this, &PlayerFreeBase::ApplySpeedUpgrade);
    // The event reports only later upgrades, so the current one is applied here.
    ApplySpeedUpgrade();
}

void PlayerFreeBase::StartControls() {
    // The exchange clears the flag and tells whether it was set, so a second start returns before
    // it can subscribe the handlers twice.
    if (!std::exchange(stoppedControl, false)) return Log::Warning("Already started controls");
    TouchHandler::on(TouchEventType::Move, this, &PlayerFreeBase::HandleTouchMove);
    TouchHandler::on(TouchEventType::Began, this, &PlayerFreeBase::HandleTouchBegan);
}

void PlayerFreeBase::StopControls() {
    stoppedControl = true;
    TouchHandler::off(TouchEventType::Move, this, &PlayerFreeBase::HandleTouchMove);
    TouchHandler::off(TouchEventType::Began, this, &PlayerFreeBase::HandleTouchBegan);
    // OnUpdate returns early while controls are stopped, so the run has to be ended here or its
    // animation would go on.
    SetRunning(false);
}

void PlayerFreeBase::OnControllableChanged(bool controllable) {
    if (controllable && stoppedControl) StartControls();
    if (!controllable && !stoppedControl) StopControls();
}

void PlayerFreeBase::ApplySpeedUpgrade() {
    const float progress = PlayerUpgradeManager::Instance->GetProgress(PlayerUpgrade::Speed);
    // The easing gives more speed to the early upgrades: between speeds of 4 and 6, half the
    // progress already yields about 5.4.
    maxSpeed = Lerp(maxSpeedMinLevel, maxSpeedMaxLevel, Eased(Ease::OutSine, progress));
}

void PlayerFreeBase::OnBoostChanged(BoostType type) {
    if (type != BoostType::PlayerSpeed) return;
    boostSpeed = BoostManager::Instance->GetBoostValue(type);
    // The default trail also plays during a boost if no boost trail is set.
    if (boostSpeed > 1 && boostTrailEffect) {
        defaultTrailEffect->Stop();
        boostTrailEffect->Play();
    } else {
        if (boostTrailEffect) boostTrailEffect->Stop();
        defaultTrailEffect->Play();
    }
}

void PlayerFreeBase::HandleTouchMove(const TouchData& touch) {
    if (reacting) return;
    // Once the threshold is passed, `moved` stays set here, so a finger that comes back near its
    // start still steers.
    moved = moved || glm::distance(touch.startPosition, touch.currentPosition) > ControlsUI::Instance->moveThreshold;
    if (!moved) return;
    const Vec2 drag = TouchHandler::Instance->followingJoystick ? touch.relativeAnchorDelta : touch.relativeTotalDelta;
    const float fullPull = maxJoystickPull * (DataHandler::Settings().noDynamicDragDistance ? 1 : InchMultiplier());
    // The direction comes from the drag and the strength is capped at 1: with a full pull of 0.2,
    // a drag of 0.1 walks at half speed and one of 0.3 at full speed.
    const Vec2 move = Normalized(drag) * std::min(glm::length(drag) / fullPull, 1.0f);
    Move(Util::RotateVector2(move, -glm::radians(Camera::Main()->Owner().Euler().y)));
}

void PlayerFreeBase::Move(Vec2 move) {
    if (stoppedControl) return;
    // OnUpdate compares this time to notice that the moves have stopped.
    lastMoved = Time::Now();
    const Vec3 heading(move.x, VerticalPull(Position().y) * Time::Delta(), move.y);
    const Vec3 displacement = heading * maxSpeed * boostSpeed * Time::Delta();
    if (controller) {
        controller->Move(displacement);
    } else {
        Owner().SetPosition(Position() + displacement);
    }
    // Only the target is set; TurnBody brings the body round over the following frames.
    targetBodyRotation = FromEuler(kUp * Yaw(Util::V3(move)));
    SetRunning(true);
}

void PlayerFreeBase::SetRunning(bool running) {
    TrySetPlayerMoveState(running ? PlayerMoveState::Run : PlayerMoveState::Idle);
    carryAnimationController->SetRunningState(running);
}

void PlayerFreeBase::TrySetPlayerMoveState(PlayerMoveState state) {
    // SetRunning is called again and again while walking or standing, so the state is set only
    // when it differs.
    if (playerState.GetState() != state) playerState.SetState(state);
}

void PlayerFreeBase::OnUpdate() {
    if (stoppedControl) return;
    // Two frames of grace, about 33 ms at 60 frames a second, keep the run from flickering when
    // one frame brings no move.
    if (lastMoved < Time::Now() - 2 * Time::Delta()) SetRunning(false);
    if (Position().y < kFallenBelow) Owner().SetPosition(kRescuePoint);
    if (!reacting) TurnBody();
    // PaceAnimation divides by the frame time, which may be zero.
    if (Time::Delta() > 0) PaceAnimation();
}

void PlayerFreeBase::TurnBody() {
    // The last 3 degrees are taken in one step, because a share of the remaining angle alone would
    // only creep towards the target. At 60 frames a second that share is about 0.17, and frames of
    // 0.1 seconds or longer turn the body fully.
    const bool almostThere = std::abs(DeltaAngle(body->Euler().y, ToEuler(targetBodyRotation).y)) <= kSnapAngle;
    const float share = almostThere ? 1 : Clamp01(kTurnRate * Time::Delta());
    body->SetRotation(glm::slerp(body->Rotation(), targetBodyRotation, share));
}

void PlayerFreeBase::PaceAnimation() {
    // The exchange stores the new position and returns the old one. Speed is measured from the
    // real displacement, so a player held by a wall falls to the slowest pace, and a boost beyond
    // `maxSpeedMaxLevel` stays at 1.
    const float speed = Distance(Position(), std::exchange(lastPosition, Position())) / Time::Delta();
    const float pace = std::clamp(speed / maxSpeedMaxLevel, kSlowestAnimation, 1.0f);
    carryAnimationController->animator->SetFloat("MoveSpeed", pace);
}

/// Keeps nudging the controller, which frees the player from furniture that a lock reveals around them.
Routine PlayerFreeBase::FakeMove() {
    // The routine ends by itself after 2 seconds. At 60 frames a second its steps ask for about
    // 0.12 units downwards in total.
    for (const double end = Time::Now() + kSettleDuration; Time::Now() < end;) {
        if (controller) controller->Move(-kUp * kSettleStep);
        co_await NextFrame();
    }
}

}  // namespace sh
