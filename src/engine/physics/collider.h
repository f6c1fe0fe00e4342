#pragma once

#include <vector>

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace sh {

/// Marks a component that carries its object about. The solids on and below that object meet triggers, and are neither
/// floor nor furniture.
class Mover {
public:
    virtual ~Mover() = default;
};

/// A volume that follows its object: a solid, or a trigger that reports what enters it. Its layer is its object's.
class Collider : public Component {
public:
    Vec3 center{0};
    bool trigger = false;
    bool stopsAgents = true;  ///< Without it, a fixed solid stops only controllers and rigid bodies.

    void Describe(Fields& fields) override {
        fields.Optional("center", center).Optional("trigger", trigger).Optional("stopsAgents", stopsAgents);
    }

    virtual Shape WorldShape() const = 0;
    Extent Bounds() const { return WorldShape().Bounds(); }

    /// The colliders that this one has entered and not yet left, oldest first.
    std::vector<Ref<Collider>> Touching() const;

    /// Call after changing the size or the centre of a collider that is already enabled.
    void Reshape();

protected:
    enum class Role { Trigger, FixedSolid, MovingSolid, NavigationOnly };

    virtual Role ChooseRole() const;

    void OnCreate() override { WatchPose(); }
    void OnEnable() override { Reshape(); }
    void OnDisable() override;

private:
    friend class Physics;

    struct Contact {
        Collider* other;
        bool told = false;  ///< Whether this side has had its enter.
    };

    void OnMoved() override { Reshape(); }

    // What `Physics` last saw.
    Shape shape;
    Extent bounds;
    Role role = Role::Trigger;
    int layer = 0;
    bool filed = false;
    bool awaitsFiling = false;
    bool awaitsContactCheck = false;
    std::vector<Contact> contacts;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1};

    void Describe(Fields& fields) override { Collider::Describe(fields.Optional("size", size)); }
    Shape WorldShape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void Describe(Fields& fields) override { Collider::Describe(fields.Optional("radius", radius)); }
    Shape WorldShape() const override;
};

/// A capsule along its object's y axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;  ///< From tip to tip.

    void Describe(Fields& fields) override {
        Collider::Describe(fields.Optional("radius", radius).Optional("height", height));
    }
    Shape WorldShape() const override;
};

}  // namespace sh
