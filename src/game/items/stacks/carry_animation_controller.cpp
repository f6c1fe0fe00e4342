/*
 * Keeps a few state flags and plays the animation they call for when one of them changes.
 */
#include "game/items/stacks/carry_animation_controller.h"

#include "engine/animation/animator.h"
#include "game/foundation/core/util.h"
#include "game/items/zones/text_emitter.h"

namespace sh {

SH_COMPONENT(CarryAnimationController);

void CarryAnimationController::Describe(Fields& fields) {
    fields.Required("animator", animator)
        .Optional("disableControl", disableControl)
        .Optional("controlRunningAnimations", controlRunningAnimations)
        .Optional("textEmitter", textEmitter);
}

void CarryAnimationController::OnUpdate() {
    if (!controlRunningAnimations || disableControl) return;
    const bool moved = !Util::IsSamePlace(Position(), lastPosition);
    // Left alone while standing, so the next check still measures from the last place that counted
    // as a move.
    if (moved) lastPosition = Position();
    SetRunningState(moved);
}

void CarryAnimationController::Change(bool& flag, bool value) {
    // The flag is stored even while control is disabled. An unchanged value plays nothing, so
    // OnUpdate can report every frame without restarting the clip.
    if (std::exchange(flag, value) != value) SetAnimation();
}

void CarryAnimationController::SetDisabled(bool disable) {
    disableControl = disable;
    SetAnimation();
}

void CarryAnimationController::SetAnimation() {
    if (disableControl) return;
    // Running wins over dozing: a sleeper who moves runs, and the emitter stops.
    if (isRunning) {
        animator->Play(isCarrying ? "RunCarry" : "Run");
    } else if (isIdling) {
        animator->Play(isCarrying ? "SleepCarry" : "IdleSleep");
    } else {
        animator->Play(isCarrying ? "IdleCarry" : "Idle");
    }
    if (textEmitter) textEmitter->SetEmitting(isIdling && !isRunning);
}

}  // namespace sh
