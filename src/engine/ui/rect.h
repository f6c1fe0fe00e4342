#pragma once

#include "engine/core/math.h"

namespace sh {

/// An upright rectangle.
struct Rect {
    Vec2 position{0};  ///< The corner with the lowest x and y.
    Vec2 size{0};

    Vec2 End() const { return position + size; }
    Vec2 Center() const { return position + size / 2.0f; }

    bool Contains(Vec2 point) const {
        return point.x >= position.x && point.y >= position.y && point.x < End().x && point.y < End().y;
    }

    /// Larger by `amount` on every side; smaller when it is negative.
    Rect Grown(float amount) const { return {position - amount, size + 2 * amount}; }

    bool operator==(const Rect&) const = default;
};

/// Scales and turns a box of that size about its centre, then moves it by `offset`.
inline glm::mat3 AboutCentre(Vec2 size, Vec2 offset, float degrees, Vec2 scale) {
    const Vec2 direction{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
    const glm::mat2 linear{direction * scale.x, Vec2(-direction.y, direction.x) * scale.y};
    glm::mat3 transform(linear);
    transform[2] = Vec3(offset + size / 2.0f - linear * (size / 2.0f), 1);
    return transform;
}

}  // namespace sh
