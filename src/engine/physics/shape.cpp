/*
 * Tests convex shapes against each other and against rays, and works out how to slide a capsule
 * free of an obstacle. A round shape is handled as a bare segment: Gap finds the shortest vector
 * from the other shape to that segment, and callers compare its length with the sum of the radii,
 * a box having radius 0. Two boxes are compared by separating axes instead. All of it is pure
 * calculation on the shapes passed in, with no state kept between calls.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sh {
namespace {

constexpr float kTiny = 1e-6f;
constexpr float kSmallestSize = 1e-3f;

/// From the nearest point of a box to the nearest point of a round shape's segment; zero when the segment enters it.
Vec3 GapFromBox(const Shape& round, const Shape& box) {
    // In the box's own frame the nearest point is a plain clamp per axis; the result is turned
    // back at the end.
    const Quat toLocal = glm::conjugate(box.rotation);
    const Vec3 center = toLocal * (round.center - box.center);
    const Vec3 half = toLocal * round.half;
    // The distance is convex along the segment, so halving by its slope finds the least.
    constexpr int kHalvings = 14;
    float along = 0;
    float reach = 0.5f;
    for (int i = 0;; ++i, reach *= 0.5f) {
        const Vec3 point = center + half * along;
        const Vec3 gap = point - glm::clamp(point, -box.half, box.half);
        const float slope = glm::dot(gap, half);
        if (std::abs(slope) < kTiny || i == kHalvings) return box.rotation * gap;
        // The steps are 0.5, 0.25, 0.125 and so on, so a nearest point at the far end is
        // approached as 0.5, 0.75, 0.875, up to about 0.9999. A sphere has no segment, hence no
        // slope, and returns on the first pass.
        along += slope > 0 ? -reach : reach;
    }
}

/// Where on a round shape's segment, from -1 to 1, a point is nearest.
float NearestAlong(const Shape& round, Vec3 point) {
    const float length = SquaredLength(round.half);
    // A sphere's segment has no length to divide by; its centre is the answer.
    return length < kTiny ? 0 : std::clamp(glm::dot(point - round.center, round.half) / length, -1.0f, 1.0f);
}

Vec3 NearestOnSegment(const Shape& round, Vec3 point) {
    return round.center + round.half * NearestAlong(round, point);
}

/// From the nearest point of b's segment to the nearest point of a's.
Vec3 GapBetweenSegments(const Shape& a, const Shape& b) {
    const Vec3 offset = b.center - a.center;
    const float across = glm::dot(a.half, b.half);
    const float skew = SquaredLength(a.half) * SquaredLength(b.half) - across * across;
    float along = 0;
    // Parallel segments, and spheres, have no single nearest pair of lines to solve for, so the
    // search starts at the centre of a.
    if (skew > kTiny)
        along = (glm::dot(offset, a.half) * SquaredLength(b.half) - glm::dot(offset, b.half) * across) / skew;
    // Solving for endless lines, clamping, then projecting onto b and back onto a gives the
    // nearest points of the segments. For a from (-1, 0, 0) to (1, 0, 0) and b upright through (3,
    // 0, 0) with half length 1, `along` is 3, clamped to 1, and the gap is (-2, 0, 0).
    const Vec3 onB = NearestOnSegment(b, a.center + a.half * std::clamp(along, -1.0f, 1.0f));
    return NearestOnSegment(a, onB) - onB;
}

// The first shape must be round. The vector points from `other` towards it.
Vec3 Gap(const Shape& round, const Shape& other) {
    return other.kind == Shape::Kind::Box ? GapFromBox(round, other) : GapBetweenSegments(round, other);
}

/// How far a box reaches from its centre along an axis.
float Reach(const Shape& box, Vec3 axis) {
    // A box with half size 1 all round, turned 45 degrees about y, reaches about 1.41 along x. For
    // an axis that is not of length 1 the result scales with it.
    return glm::dot(glm::abs(glm::conjugate(box.rotation) * axis), box.half);
}

bool BoxesOverlap(const Shape& a, const Shape& b) {
    const auto separates = [&](Vec3 axis) {
        // Both sides scale alike with the axis, so cross products need no normalizing. Two
        // parallel edges give a zero axis, and kTiny keeps that from passing as a separation.
        return std::abs(glm::dot(b.center - a.center, axis)) > Reach(a, axis) + Reach(b, axis) + kTiny;
    };
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    for (int i = 0; i < 3; ++i) {
        if (separates(axesA[i]) || separates(axesB[i])) return false;
        for (int j = 0; j < 3; ++j) {
            // Boxes can be apart edge to edge with no face between them, which only the nine cross
            // products reveal.
            if (separates(glm::cross(axesA[i], axesB[j]))) return false;
        }
    }
    return true;
}

std::optional<float> CastAtBox(const Shape& box, Vec3 origin, Vec3 direction) {
    const Quat toLocal = glm::conjugate(box.rotation);
    origin = toLocal * (origin - box.center);
    direction = toLocal * direction;
    float enter = std::numeric_limits<float>::lowest();
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray level with this pair of sides never crosses them: it misses if it starts outside,
        // and otherwise they set no limit.
        if (std::abs(direction[axis]) < kTiny) {
            if (std::abs(origin[axis]) > box.half[axis]) return std::nullopt;
            continue;
        }
        const float first = (-box.half[axis] - origin[axis]) / direction[axis];
        const float second = (box.half[axis] - origin[axis]) / direction[axis];
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
    }
    // The ray is inside while it is between all three pairs of sides, from the last entry to the
    // first exit. From (-3, 0, 0) along +x at a box of half size 1 they are 2 and 4, so the hit is
    // at 2. A start inside gives a negative entry and misses.
    return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

/// Advances by the distance to the surface, which can never overshoot it.
std::optional<float> CastAtRound(const Shape& round, Vec3 origin, Vec3 direction) {
    constexpr int kMostAdvances = 64;
    float travelled = 0;
    for (int i = 0; i < kMostAdvances; ++i) {
        const Vec3 point = origin + direction * travelled;
        const Vec3 away = point - NearestOnSegment(round, point);
        const float distance = glm::length(away) - round.radius;
        // Starting on the surface counts as starting inside, or even a ray that leads away would hit.
        if (distance < kSmallestSize) return i == 0 ? std::nullopt : std::optional(travelled);
        // The shape is convex, so once the ray stops closing in it can never come nearer again.
        if (glm::dot(away, direction) >= 0) break;
        travelled += distance;
    }
    return std::nullopt;
}

/// The way out through the nearest side, for a capsule whose very axis is inside the obstacle.
Vec3 PushFromInside(const Shape& capsule, const Shape& obstacle) {
    // The gap offers no level direction to follow here, so +x is taken.
    if (obstacle.kind == Shape::Kind::Round) return {capsule.radius + obstacle.radius, 0, 0};
    const glm::mat3 axes = glm::mat3_cast(obstacle.rotation);
    Vec3 best{std::numeric_limits<float>::max(), 0, 0};
    for (int i = 0; i < 3; ++i) {
        const Vec3 level = Flat(axes[i]);
        // Skips an axis more than 45 degrees from level. At most one of three perpendicular axes
        // can be that steep, so `best` is always set.
        if (SquaredLength(level) < 0.5f) continue;
        const Vec3 side = glm::normalize(level);
        const float offset = glm::dot(capsule.center - obstacle.center, side);
        // With a reach of 1, a radius of 0.5 and the capsule 0.25 to one side of the middle, the
        // push is 1.25 towards that side.
        const Vec3 push = side * std::copysign(Reach(obstacle, side) + capsule.radius - std::abs(offset), offset);
        if (SquaredLength(push) < SquaredLength(best)) best = push;
    }
    return best;
}

}  // namespace

Shape Shape::Box(Vec3 center, Vec3 size, Quat rotation) {
    // A negative size would turn the limits round in the clamp of GapFromBox.
    return {.kind = Kind::Box, .center = center, .half = glm::abs(size) * 0.5f, .rotation = rotation};
}

Shape Shape::Sphere(Vec3 center, float radius) {
    return {.center = center, .radius = radius};
}

Shape Shape::Capsule(Vec3 from, Vec3 to, float radius) {
    return {.center = (from + to) * 0.5f, .half = (to - from) * 0.5f, .radius = radius};
}

Extent Shape::Bounds() const {
    Vec3 reach = glm::abs(half) + radius;
    if (kind == Kind::Box) {
        const glm::mat3 axes = glm::mat3_cast(rotation);
        // Each turned axis adds its own share to the reach along x, y and z.
        reach = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    }
    return {center - reach, center + reach};
}

bool Shape::IsEmpty() const {
    // Every measure has to be tiny: a flat panel or a thin rod is not empty.
    return std::max({std::abs(half.x), std::abs(half.y), std::abs(half.z), radius}) < kSmallestSize;
}

bool Overlaps(const Shape& a, const Shape& b) {
    // Swapped so that the round shape comes first, as Gap requires.
    if (a.kind == Shape::Kind::Box) return b.kind == Shape::Kind::Box ? BoxesOverlap(a, b) : Overlaps(b, a);
    const float reach = a.radius + b.radius;
    return SquaredLength(Gap(a, b)) <= reach * reach;
}

std::optional<float> CastRay(const Shape& shape, Vec3 origin, Vec3 direction, float maxDistance) {
    const auto hit =
        shape.kind == Shape::Kind::Box ? CastAtBox(shape, origin, direction) : CastAtRound(shape, origin, direction);
    return hit && *hit <= maxDistance ? hit : std::nullopt;
}

std::optional<Vec3> PushSideways(const Shape& capsule, const Shape& obstacle) {
    const Vec3 gap = Gap(capsule, obstacle);
    const float reach = capsule.radius + obstacle.radius;
    // Shapes that just touch need no push, although Overlaps counts them as overlapping.
    if (SquaredLength(gap) >= reach * reach) return std::nullopt;
    const Vec3 level = Flat(gap);
    const float distance = glm::length(level);
    if (distance < kSmallestSize) return PushFromInside(capsule, obstacle);
    // The height between the two stays, so only the level distance grows. With a reach of 0.5, a
    // height of 0.3 and a level distance of 0.1, it must become 0.4, a push of 0.3.
    return level / distance * (std::sqrt(reach * reach - gap.y * gap.y) - distance);
}

}  // namespace sh
