#pragma once

#include "autoplayer/autoplayer.h"
#include "support/test_world.h"

namespace sh {

/// Lets the autoplayer play until `condition` holds; false when it did not within `seconds`.
[[nodiscard]] inline bool AutoplayUntil(TestWorld& world, Autoplayer& autoplayer,
                                        const std::function<bool()>& condition, double seconds) {
    for (auto frames = std::lround(seconds / TestWorld::kStep); frames > 0; --frames) {
        autoplayer.Step();
        world.Step();
        if (condition()) return true;
    }
    return false;
}

/// The same for a goal such as "Buffet:3".
[[nodiscard]] inline bool AutoplayTo(TestWorld& world, Autoplayer& autoplayer, std::string_view goal, double seconds) {
    return AutoplayUntil(world, autoplayer, [&] { return autoplayer.Record().HasReached(goal); }, seconds);
}

}  // namespace sh
