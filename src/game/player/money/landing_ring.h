#pragma once

#include "engine/core/math.h"

namespace sh {

/// The band of floor round a spot on which thrown money comes to rest.
struct LandingRing {
    /// How high above the floor a resting piece floats.
    static constexpr float kRestingHeight = 0.3f;

    Vec3 center;
    float innerRadius = 0;
    float outerRadius = 0;

    /// A point just above the floor: if a few tries find one, clear of the player and within a short walk of the
    /// centre; otherwise the nearest to the centre that can be walked on.
    Vec3 PickPoint() const;
};

}  // namespace sh
