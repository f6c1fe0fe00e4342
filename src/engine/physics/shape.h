#pragma once

#include <optional>

#include "engine/core/math.h"

namespace sh {

/// An axis-aligned box in world space.
struct Extent {
    Vec3 min{0};
    Vec3 max{0};

    static Extent Everywhere() { return {Vec3(-1e6f), Vec3(1e6f)}; }

    bool Overlaps(const Extent& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.z <= other.max.z && other.min.z <= max.z &&
               min.y <= other.max.y && other.min.y <= max.y;
    }
    Extent Grown(float margin) const { return {min - margin, max + margin}; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

/// A convex volume in world space: a turned box, or all points within `radius` of a segment (a sphere or a capsule).
struct Shape {
    enum class Kind { Box, Round };

    Kind kind = Kind::Round;
    Vec3 center{0};
    Vec3 half{0};  ///< Half the size of a box; for a round shape, from its centre to one end of the segment.
    Quat rotation{1, 0, 0, 0};  ///< Of a box.
    float radius = 0;           ///< Of a round shape.

    static Shape Box(Vec3 center, Vec3 size, Quat rotation);
    static Shape Sphere(Vec3 center, float radius);
    static Shape Capsule(Vec3 from, Vec3 to, float radius);

    Extent Bounds() const;
    /// True of a shape that has been scaled away to nothing. It touches nothing and blocks nothing.
    bool IsEmpty() const;
    bool operator==(const Shape&) const = default;
};

bool Overlaps(const Shape& a, const Shape& b);

/// How far along the ray (whose direction has length 1) it enters the shape. A ray that starts inside misses.
std::optional<float> CastRay(const Shape& shape, Vec3 origin, Vec3 direction, float maxDistance);

/// The shortest level move that takes an upright capsule out of an obstacle, or nothing when the two are apart.
std::optional<Vec3> PushSideways(const Shape& capsule, const Shape& obstacle);

}  // namespace sh
