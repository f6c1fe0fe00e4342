#pragma once

#include <cstdint>
#include <string>

#include "support/test_world.h"

namespace sh {

/// An empty floor with everything that restaurants have in common, played by finger. The player starts at the origin.
/// Both modifiers are 30, the levels begin at 0, 100, 250, 1000 and 5000, and the HUD is off.
class TestRestaurant : public TestWorld {
public:
    /// `objects` and `data` are the insides of a YAML flow list and flow map. The scene is ready to play on return.
    explicit TestRestaurant(const std::string& objects = {}, const std::string& data = {});

    /// Quits, starts again, and plays until the scene is ready.
    void Reopen();

    /// Steers the player in a straight line to a point, and lets go.
    void WalkTo(Vec3 target);
    /// Holds the joystick fully over for a while, and answers how far the player came.
    float Run(Vec2 direction, double seconds);

    Vec3 PlayerPosition() const { return Find("Player").Position(); }
    static std::int64_t Cash();
    static void SetCash(std::int64_t total);
    /// Earns the experience for a level, and sees its ceremony through.
    void SetLevel(int level);
};

}  // namespace sh
