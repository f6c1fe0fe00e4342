/*
 * Turns steering and taps into presses, moves and releases at screen points, remembering whether
 * the finger is down so that each press is paired with one release.
 */
#include "autoplayer/finger.h"

#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"

namespace sh {
namespace {

/// Where a thumb rests, in shares of the screen.
const Vec2 kRestingPlace{0.5f, 0.35f};
/// The drag that gives full speed, in screen widths. Staying within it keeps the joystick's anchor where it is.
constexpr float kFullPull = 0.0699f;
constexpr float kPauseAfterTap = 0.3f;

}  // namespace

// The first call presses at the resting place and later ones only move. The camera's yaw is undone
// first, so the drag points where the direction appears on the screen. On a screen 1000 wide,
// length 1 drags 69.9 and length 0.5 half of that.
void Finger::Steer(Vec3 direction) {
    Input& input = Use<Input>();
    const Vec2 rest = kRestingPlace * input.screenSize;
    if (!std::exchange(down, true)) input.Press(rest);
    const Vec3 asSeen = FromEuler({0, -Camera::Main()->Owner().Euler().y, 0}) * direction;
    position = rest + Vec2(asSeen.x, asSeen.z) * kFullPull * input.screenSize.x;
    input.Move(position);
}

void Finger::Lift() {
    if (std::exchange(down, false)) Use<Input>().Release(position);
}

// The frame between lifting and pressing keeps a steering drag apart from the tap.
Routine Finger::Tap(Vec2 pixel) {
    Lift();
    co_await NextFrame();
    down = true;
    position = pixel;
    Use<Input>().Press(position);
    co_await NextFrame();
    Lift();
    co_await RealSeconds(kPauseAfterTap);
}

Routine Finger::Tap(Ref<Button> button) {
    return Tap(Panel::ToScreen(button->Bounds().Center()));
}

std::vector<Ref<Button>> ButtonsInReach() {
    Panel& panel = Use<Panel>();
    std::vector<Ref<Button>> buttons = panel.Root().FindAll<Button>();
    // A button covered by another is dropped, since the panel finds the other one at its centre.
    std::erase_if(buttons, [&](const Ref<Button>& button) {
        return !button->IsShown() || panel.ButtonAt(button->Bounds().Center()) != button;
    });
    return buttons;
}

bool IsNamed(const Button& button, std::string_view name) {
    return button.name == name || button.Parent()->name == name;
}

}  // namespace sh
