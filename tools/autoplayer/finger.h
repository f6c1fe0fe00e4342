#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace sh {

class Button;

/// A tester's one finger: all that it can do to the game.
class Finger {
public:
    /// Holds the joystick toward a direction on the ground, whose length is the share of the top speed.
    void Steer(Vec3 direction);
    void Lift();

    Routine Tap(Vec2 pixel);
    Routine Tap(Ref<Button> button);

private:
    bool down = false;
    Vec2 position;
};

/// The buttons that a tap on their middle would click now.
std::vector<Ref<Button>> ButtonsInReach();

/// Whether the button, or the element that holds it, has this name.
bool IsNamed(const Button& button, std::string_view name);

}  // namespace sh
