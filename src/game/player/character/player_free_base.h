#pragma once

#include "engine/scene/component.h"
#include "game/foundation/core/boost_type.h"
#include "game/foundation/core/state_machine.h"

namespace sh {

class CarryAnimationController;
class CharacterController;
class ParticleSystem;
struct TouchData;

enum class PlayerMoveState { Idle, Run, Dance };

/// Steers the player's character by the floating joystick.
class PlayerFreeBase : public Component {
public:
    Ref<CarryAnimationController> carryAnimationController;
    Ref<CharacterController> controller;  ///< Without one, the player goes through everything.
    float maxSpeedMinLevel = 6;
    float maxSpeedMaxLevel = 14;
    Ref<ParticleSystem> defaultTrailEffect;
    Ref<ParticleSystem> boostTrailEffect;
    bool disableControls = false;   ///< The controls do not start with the scene.
    Ref<Object> body;               ///< Turns toward the direction of travel.
    float maxJoystickPull = 0.07f;  ///< The drag that gives full speed, in screen widths.

    void Describe(Fields& fields) override;

    void StartControls();
    void StopControls();
    /// One frame's step. `move` is the share of the top speed along world x and z.
    void Move(Vec2 move);
    /// While a reaction plays, touches are ignored and the body is not turned.
    void SetReactingState(bool state) { reacting = state; }
    void TrySetPlayerMoveState(PlayerMoveState state);

private:
    void OnStart() override;
    void OnUpdate() override;

    void HandleTouchBegan() { moved = false; }
    void HandleTouchMove(const TouchData& touch);
    void OnControllableChanged(bool controllable);
    void OnBoostChanged(BoostType type);
    void ApplySpeedUpgrade();
    void SetRunning(bool running);
    void TurnBody();
    void PaceAnimation();
    Routine FakeMove();

    StateMachine<PlayerMoveState> playerState{PlayerMoveState::Idle};
    float maxSpeed = 10;
    float boostSpeed = 1;
    double lastMoved = 0;
    bool stoppedControl = true;
    bool reacting = false;
    bool moved = false;  ///< The current touch has passed the move threshold.
    Quat targetBodyRotation;
    Vec3 lastPosition;
};

}  // namespace sh
