/*
 * Moves an upright capsule through the fixed solids without a physics solver. Move collects the
 * nearby obstacles once, advances in short strides that are each pushed sideways out of whatever
 * they cut into, and finally sets the height from the floors underfoot. If the capsule already
 * overlaps something at the start, the level part of the move is replaced by a search for the
 * nearest free spot. PushedClear is the shared test: it returns its input unchanged exactly when a
 * place is free.
 */
#include "engine/physics/character_controller.h"

#include "engine/physics/physics.h"
#include "engine/physics/walking.h"

namespace sh {

SH_COMPONENT(CharacterController);

namespace {

/// An overlap this shallow is left alone, so that leaning on a wall is perfectly still.
constexpr float kSkin = 1e-3f;
constexpr float kFarthestRescue = 6;

}  // namespace

void CharacterController::Move(Vec3 displacement) {
    if (!IsLive()) return;
    const auto stopwatch = Use<Physics>().Timed();
    const Vec3 start = Position();
    const Vec3 level = Flat(displacement);
    const float distance = glm::length(level);
    // The margin beyond the distance leaves room for the capsule's own pushes, since the list is
    // not refreshed between strides.
    const auto obstacles = ObstaclesNear(start, distance + 2 * radius);

    Vec3 feet = start;
    // True both when it was pushed and when no clear place was found.
    if (PushedClear(start, obstacles) != start) {
        feet = NearestFreeSpot(start);
    } else {
        // Strides shorter than the radius cannot pass through even the thinnest wall.
        const int strides = static_cast<int>(std::ceil(distance / std::max(radius / 2, kSkin)));
        for (int i = 0; i < strides; ++i) {
            // A stride that ends wedged is dropped, and the next starts from the same place. Only
            // the part of a stride that goes into a wall is pushed back, which makes it slide.
            // With a radius of 0.4, a distance of 0.5 takes 3 strides.
            feet = PushedClear(feet + level / static_cast<float>(strides), obstacles).value_or(feet);
        }
    }
    feet.y = RestingHeight(feet + kUp * displacement.y);
    // The threshold shrinks with the displacement, so slow movement is not lost: a move of 0.0004
    // needs a change of only 0.0002. With no displacement, any change at all is stored.
    if (Distance(feet, start) > std::min(kSkin, glm::length(displacement)) / 2) Owner().SetPosition(feet);
}

Shape CharacterController::StandingAt(Vec3 feet) const {
    // A height below twice the radius leaves a sphere that rests on the feet.
    return Shape::Capsule(feet + kUp * radius, feet + kUp * std::max(height - radius, radius), radius);
}

std::vector<Shape> CharacterController::ObstaclesNear(Vec3 feet, float distance) const {
    std::vector<Shape> obstacles;
    for (const auto& solid : Use<Physics>().FixedSolidsIn(StandingAt(feet).Bounds().Grown(distance))) {
        const Shape shape = solid->WorldShape();
        if (IsInTheWay(shape.Bounds())) obstacles.push_back(shape);
    }
    return obstacles;
}

/// Where the obstacles push it to; nothing when they only push it into each other.
std::optional<Vec3> CharacterController::PushedClear(Vec3 feet, const std::vector<Shape>& obstacles) const {
    // Being pushed out of one obstacle can lead into another already passed, so a full round
    // without a push is needed to finish.
    constexpr int kMostRounds = 5;
    for (int round = 0; round < kMostRounds; ++round) {
        bool pushed = false;
        for (const Shape& obstacle : obstacles) {
            const Shape post = Shape::Capsule(Flat(feet), Flat(feet) + kUp * kHeadroom, radius);
            const auto push = PushSideways(post, obstacle);
            if (!push || glm::length(*push) <= kSkin) continue;
            feet += *push;
            pushed = true;
        }
        if (!pushed) return feet;
    }
    return std::nullopt;
}

/// Searches outwards in rings, and never through anything that does not already cut into it.
Vec3 CharacterController::NearestFreeSpot(Vec3 feet) const {
    constexpr float kRingSpacing = 0.1f;
    constexpr int kDirections = 16;
    const auto obstacles = ObstaclesNear(feet, kFarthestRescue);
    auto barriers = obstacles;
    // Each shape is tested alone, so what the capsule is stuck in does not block its way out, but
    // the wall behind it does.
    std::erase_if(barriers, [&](const Shape& shape) { return PushedClear(feet, {shape}) != feet; });
    const Vec3 knees = Flat(feet) + kUp * kStepHeight;
    for (float distance = kRingSpacing; distance < kFarthestRescue; distance += kRingSpacing) {
        for (int i = 0; i < kDirections; ++i) {
            const Vec3 direction = FromEuler({0, 360.0f * static_cast<float>(i) / kDirections, 0}) * kForward;
            const Vec3 spot = feet + direction * distance;
            const auto between = [&](const Shape& shape) {
                return CastRay(shape, knees, direction, distance).has_value();
            };
            if (PushedClear(spot, obstacles) == spot && std::ranges::none_of(barriers, between)) return spot;
        }
    }
    // Nothing free within reach, so it stays where it is.
    return feet;
}

// Only ever raises the feet, to the highest floor touched; going down is left to the caller's
// displacement. The post has half the radius, so a floor that only the capsule's rim touches does
// not lift it.
float CharacterController::RestingHeight(Vec3 feet) const {
    const Shape post = Shape::Capsule(Flat(feet) - kUp * kStepHeight, Flat(feet) + kUp * kStepHeight, radius / 2);
    for (const auto& solid : Use<Physics>().FixedSolidsIn(post.Bounds())) {
        const Extent extent = solid->Bounds();
        if (IsFloor(extent) && Overlaps(post, solid->WorldShape())) feet.y = std::max(feet.y, extent.max.y);
    }
    return feet.y;
}

}  // namespace sh
