#pragma once

#include <optional>

#include "engine/physics/collider.h"

namespace sh {

/// A solid, upright capsule that stands on its object's position, whatever the object's rotation and scale. It moves
/// only when told to, slides along walls and furniture, and sets off triggers.
class CharacterController : public Collider, public Mover {
public:
    float radius = 0.4f;
    float height = 1.8f;

    void Describe(Fields& fields) override { fields.Optional("radius", radius).Optional("height", height); }
    Shape WorldShape() const override { return StandingAt(Position()); }

    /// Moves as far as the scene allows. Any move also frees it from furniture that has appeared around it. While it
    /// is disabled nothing happens.
    void Move(Vec3 displacement);

private:
    Shape StandingAt(Vec3 feet) const;
    std::vector<Shape> ObstaclesNear(Vec3 feet, float distance) const;
    std::optional<Vec3> PushedClear(Vec3 feet, const std::vector<Shape>& obstacles) const;
    Vec3 NearestFreeSpot(Vec3 feet) const;
    float RestingHeight(Vec3 feet) const;
};

}  // namespace sh
