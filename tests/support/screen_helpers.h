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

}  // namespace sh
