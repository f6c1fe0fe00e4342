#pragma once

#include "engine/ui/panel.h"
#include "support/test_world.h"

namespace sh {

/// The element of that name on any screen; a missing one ends the test.
template <class T = Element>
T& OnScreen(std::string_view name) {
    return *Use<Panel>().Root().Require<T>(name);
}

/// Taps the middle of an element as a player would, so that whatever covers it gets the tap.
inline void TapOn(TestWorld& world, const Element& element) {
    world.Tap(Panel::ToScreen(element.Bounds().Center()));
}

/// Waits for the next lunch break, up to a few minutes, taps through it, and plays on until the game runs again. The
/// break pays through the HUD, which must be on.
inline void TakeALunchBreak(TestWorld& world) {
    constexpr double kLongestWait = 300;
    constexpr double kAdvertSeconds = 30;
    const Element& hint = OnScreen("BreakHint");
    ASSERT_TRUE(world.PlayUntil([&] { return hint.IsShown(); }, kLongestWait)) << "no lunch break came";
    TapOn(world, hint);
    ASSERT_TRUE(world.PlayUntil([] { return Time::Scale() == 1; }, kAdvertSeconds)) << "the break did not end";
    world.Play(1);
}

}  // namespace sh
