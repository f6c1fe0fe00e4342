#pragma once

#include "engine/scene/component.h"

namespace sh {

class Animator;
class TextEmitter;

/// Chooses between a character's running, standing and dozing animations, with full or empty hands.
class CarryAnimationController : public Component {
public:
    Ref<Animator> animator;
    bool disableControl = false;            ///< Somebody else drives the animator.
    bool controlRunningAnimations = false;  ///< It tells from the character's movement whether it runs.
    Ref<TextEmitter> textEmitter;           ///< The letters above a sleeper.

    void Describe(Fields& fields) override;

    void SetRunningState(bool running) { Change(isRunning, running); }
    void SetCarryState(bool carrying) { Change(isCarrying, carrying); }
    void SetIdlingState(bool idling) { Change(isIdling, idling); }
    void SetWaitingState(bool waiting) { Change(isWaiting, waiting); }

    /// True leaves the animator to the caller; false takes it back at once.
    void SetDisabled(bool disable);
    /// Plays the animation that fits the present state.
    void SetAnimation();
    /// Plays it again, for a caller that has changed the animator or its state.
    void Refresh() { SetAnimation(); }

private:
    void OnUpdate() override;
    void Change(bool& flag, bool value);

    bool isWaiting = false;
    bool isRunning = false;
    bool isCarrying = false;
    bool isIdling = false;
    Vec3 lastPosition;
};

}  // namespace sh
