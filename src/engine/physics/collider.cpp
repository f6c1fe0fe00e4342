/*
 * Turns each collider's fields and its object's pose into a world shape, and passes changes on to
 * Physics, which files them later.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"

namespace sh {

SH_COMPONENT(BoxCollider);
SH_COMPONENT(SphereCollider);
SH_COMPONENT(CapsuleCollider);

std::vector<Ref<Collider>> Collider::Touching() const {
    std::vector<Ref<Collider>> others;
    for (const Contact& contact : contacts) {
        // A contact is recorded before its enter is delivered; until then it does not show here.
        if (contact.told) others.emplace_back(contact.other);
    }
    return others;
}

void Collider::Reshape() {
    // Queued once, however often it moves before Physics catches up.
    if (IsLive() && !awaitsFiling) Use<Physics>().NoteChange(*this);
}

Collider::Role Collider::ChooseRole() const {
    if (trigger) return Role::Trigger;
    // A Mover on the object or above it makes the solid a moving one.
    return Owner().GetInParents<Mover>() ? Role::MovingSolid : Role::FixedSolid;
}

void Collider::OnDisable() {
    Use<Physics>().Withdraw(*this);
}

Shape BoxCollider::WorldShape() const {
    return Shape::Box(Owner().ToWorld(center), size * Owner().Scale(), Owner().Rotation());
}

Shape SphereCollider::WorldShape() const {
    const Vec3 scale = glm::abs(Owner().Scale());
    return Shape::Sphere(Owner().ToWorld(center), radius * std::max({scale.x, scale.y, scale.z}));
}

Shape CapsuleCollider::WorldShape() const {
    const Vec3 scale = glm::abs(Owner().Scale());
    const float girth = radius * std::max(scale.x, scale.z);
    const Vec3 middle = Owner().ToWorld(center);
    // Too short for its girth, the capsule becomes a sphere.
    const Vec3 half = Owner().Up() * std::max(height * scale.y / 2 - girth, 0.0f);
    return Shape::Capsule(middle - half, middle + half, girth);
}

}  // namespace sh
