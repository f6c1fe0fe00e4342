/*
 * Keeps the component listed with the rigid world while enabled, and stores impulses in plain
 * fields that the world reads when it steps.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigid_world.h"

namespace sh {

SH_COMPONENT(RigidBody);

void RigidBody::AddImpulse(Vec3 impulse) {
    if (mass > 0) velocity += impulse / mass;
}

void RigidBody::OnEnable() {
    Use<Physics>().Bodies().Add(*this);
}

void RigidBody::OnDisable() {
    Use<Physics>().Bodies().Remove(*this);
    velocity = pendingTwist = Vec3(0);
}

}  // namespace sh
