#pragma once

#include "engine/physics/shape.h"

namespace sh {

// The world is flat. These rules tell ground from furniture, alike for the character controller and for navigation.

/// Solids no taller than this above y = 0 are walked over.
inline constexpr float kStepHeight = 0.3f;

/// Solids that hang higher than this are walked under.
inline constexpr float kHeadroom = 1.8f;

inline bool IsFloor(const Extent& solid) {
    return solid.max.y >= -kStepHeight && solid.max.y <= kStepHeight;
}

inline bool IsInTheWay(const Extent& solid) {
    return solid.max.y > kStepHeight && solid.min.y < kHeadroom;
}

}  // namespace sh
