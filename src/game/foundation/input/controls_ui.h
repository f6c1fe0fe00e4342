#pragma once

#include "game/foundation/core/singleton.h"

namespace sh {

class Element;
struct TouchData;

/// Draws the floating joystick, and announces the scene's first movement. It does not move the player.
class ControlsUI : public SingletonMonoBehavior<ControlsUI> {
public:
    bool showJoystick = true;
    float moveThreshold = 4;              ///< Pixels that a finger must travel before it counts as steering.
    float maxJoystickPullVisual = 0.12f;  ///< As a share of the screen's width.
    bool staticJoystick = false;          ///< The ring stays in one place.

    /// Stops following touches, and hides the joystick.
    void End();

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    void HandleTouchMove(const TouchData& touch);
    void HandleTouchEnd() { fingerDown = false; }
    void SetJoystick(const TouchData& touch);

    Ref<Element> joystickEdge;
    Ref<Element> joystickCenter;
    bool isControllable = false;
    bool fingerDown = false;
    bool firstMove = true;
};

}  // namespace sh
