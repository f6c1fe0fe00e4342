#pragma once

#include <memory>
#include <vector>

#include "engine/core/stopwatch.h"
#include "engine/physics/collider.h"

namespace sh {

class Physics;
class RigidBody;

/// Bullet's copy of the scene, which exists only while there are rigid bodies to move.
class RigidWorld : public Tracked {
public:
    using Collision = std::pair<Ref<Collider>, Ref<Collider>>;

    explicit RigidWorld(Physics& physics);
    ~RigidWorld() override;

    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    bool IsEmpty() const { return bodies.empty(); }

    /// Moves the bodies' objects, and returns the pairs that have begun to touch.
    std::vector<Collision> Step(float seconds, TimeSpent& spent);

private:
    struct Bullet;
    class Proxy;
    struct Body {
        RigidBody* component;
        std::unique_ptr<Proxy> proxy;
        std::uint32_t poseVersion = 0;
    };

    void MirrorScenery();
    void Push(Body& body);
    static void Pull(Body& body);
    std::vector<Collision> FindNewCollisions();

    Physics& physics;
    std::unique_ptr<Bullet> bullet;
    std::vector<Body> bodies;
    std::vector<std::unique_ptr<Proxy>> scenery;
    std::vector<Collision> touching;
    bool sceneryStale = true;
};

}  // namespace sh
