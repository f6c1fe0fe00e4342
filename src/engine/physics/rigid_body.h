#pragma once

#include "engine/physics/collider.h"

namespace sh {

/// Makes its object fall and tumble, with the shape of the solid colliders on it. It strikes floors, furniture and
/// other bodies, and both sides hear of it through `OnCollisionEnter`. Disabling it brings it to rest.
class RigidBody : public Component, public Mover {
public:
    float mass = 1;

    void Describe(Fields& fields) override { fields.Optional("mass", mass); }

    Vec3 Velocity() const { return velocity; }
    void AddImpulse(Vec3 impulse);
    void AddAngularImpulse(Vec3 impulse) { pendingTwist += impulse; }

private:
    friend class RigidWorld;

    void OnEnable() override;
    void OnDisable() override;

    Vec3 velocity{0};
    Vec3 pendingTwist{0};
};

}  // namespace sh
