/*
 * Runs Bullet on a copy of the scene and carries the results back to the game's objects. Each step
 * rebuilds the fixed scenery if the layout has changed, pushes velocities and moved poses into
 * Bullet, simulates, pulls the new poses out and then compares contacts with those of the step
 * before. A Proxy is one Bullet body made from an object's solid colliders; it joins the world
 * when built and leaves it when destroyed, so replacing a proxy is how a body or a piece of
 * scenery is updated. Velocity is kept in both the component and Bullet, and a difference between
 * the two means that the game changed it.
 */
#include "engine/physics/rigid_world.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace sh {
namespace {

constexpr float kGravity = 9.81f;
// Bullet carries leftover time over to the next call but drops what exceeds the most substeps: ten
// of 1/90 s cover about 0.11 s, so after a longer frame the bodies fall behind the clock instead
// of stalling the game.
constexpr float kSubStep = 1.0f / 90;
constexpr int kMostSubSteps = 10;
constexpr float kFriction = 0.7f;
constexpr float kAngularDamping = 0.3f;
constexpr float kTouchingDistance = 0.02f;

btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

// Bullet's quaternion takes w last, while Quat takes it first; Pull makes the opposite change.
btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

std::unique_ptr<btCollisionShape> MakeShape(const Shape& shape) {
    if (shape.kind == Shape::Kind::Box) return std::make_unique<btBoxShape>(ToBullet(shape.half));
    if (shape.half == Vec3(0)) return std::make_unique<btSphereShape>(shape.radius);
    // The hull of two equal spheres is a capsule pointing any way. The direction of a capsule lies
    // in `half`, not in its rotation, so Bullet's own capsule, bound to one axis, would need an
    // extra turn.
    const btVector3 ends[] = {ToBullet(-shape.half), ToBullet(shape.half)};
    const btScalar radii[] = {shape.radius, shape.radius};
    return std::make_unique<btMultiSphereShape>(ends, radii, 2);
}

std::vector<Ref<Collider>> SolidsOn(const Object& object) {
    std::vector<Ref<Collider>> solids;
    for (const auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->IsLive() && !collider->trigger) solids.emplace_back(collider);
    }
    return solids;
}

}  // namespace

struct RigidWorld::Bullet {
    /// Bullet's own pools are sized for thousands of bodies, and take milliseconds to set up.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return pools;
    }

    // Each member is handed pointers to earlier ones, so the order of declaration matters both for
    // building and for tearing down.
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

/// The solids of one object as a body in Bullet's world. With no mass it is fixed.
class RigidWorld::Proxy {
public:
    Proxy(btDynamicsWorld& world, const Object& object, const std::vector<Ref<Collider>>& solids, float mass)
        : collider(solids.empty() ? nullptr : solids.front()), world(world) {
        const btTransform pose = ToBullet(object.Position(), object.Rotation());
        for (const auto& solid : solids) {
            const Shape shape = solid->WorldShape();
            parts.push_back(MakeShape(shape));
            // Parts are placed relative to the object: with the object at (0, 2, 0) unturned and a
            // solid centred at (0, 3, 0), the part sits at (0, 1, 0). The body's centre of mass is
            // thus the object's own position, which Pull relies on.
            compound.addChildShape(pose.inverse() * ToBullet(shape.center, shape.rotation), parts.back().get());
        }
        // Without solids the body gets an empty shape and no inertia, so it still falls but
        // strikes nothing and cannot be spun.
        btCollisionShape* shape = parts.empty() ? static_cast<btCollisionShape*>(&nothing) : &compound;
        btVector3 inertia(0, 0, 0);
        if (mass > 0 && !parts.empty()) compound.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = kFriction;
        info.m_angularDamping = kAngularDamping;
        body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(this);
        world.addRigidBody(body.get());
    }
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;
    // Bullet holds a bare pointer to the body, which must leave the world before the members are
    // freed. The body is declared last and so goes before the shapes it points to.
    ~Proxy() { world.removeRigidBody(body.get()); }

    static Ref<Collider> ColliderOf(const btCollisionObject& object) {
        // Whichever part was struck, the first solid of the object stands for all of it.
        return static_cast<const Proxy*>(object.getUserPointer())->collider;
    }

    btRigidBody& Get() const { return *body; }
    size_t PartCount() const { return parts.size(); }

private:
    Ref<Collider> collider;
    btDynamicsWorld& world;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    btCompoundShape compound{false};
    btEmptyShape nothing;
    std::unique_ptr<btRigidBody> body;
};

RigidWorld::RigidWorld(Physics& physics) : physics(physics), bullet(std::make_unique<Bullet>()) {
    bullet->world.setGravity({0, -kGravity, 0});
    // Bounds are then refreshed for active bodies only. Scenery is replaced rather than moved, so
    // the bounds it got on joining stay right.
    bullet->world.setForceUpdateAllAabbs(false);
    // Only a flag is set here, so many changes between two steps cost one rebuild.
    physics.layoutChanged.Add(this, [this] { sceneryStale = true; });
}

// Defined here, where Bullet and Proxy are complete types. Bodies and scenery are declared after
// `bullet`, so their proxies are destroyed first, while the world they leave still exists.
RigidWorld::~RigidWorld() = default;

void RigidWorld::Add(RigidBody& body) {
    // The proxy is left null until the next Push builds it.
    bodies.push_back({&body});
}

void RigidWorld::Remove(RigidBody& body) {
    std::erase_if(bodies, [&](const Body& listed) { return listed.component == &body; });
}

std::vector<RigidWorld::Collision> RigidWorld::Step(float seconds, TimeSpent& spent) {
    physics.CatchUp();
    // Tested after CatchUp, so that a layout change announced during that call is mirrored within
    // the same step.
    if (sceneryStale) MirrorScenery();
    for (Body& body : bodies) Push(body);
    {
        const Stopwatch stopwatch(spent.inLibrary);
        bullet->world.stepSimulation(seconds, kMostSubSteps, kSubStep);
    }
    for (Body& body : bodies) Pull(body);
    return FindNewCollisions();
}

void RigidWorld::MirrorScenery() {
    scenery.clear();
    for (const auto& solid : physics.FixedSolidsIn(Extent::Everywhere())) {
        scenery.push_back(std::make_unique<Proxy>(bullet->world, solid->Owner(), std::vector{solid}, 0.0f));
    }
    // A sleeping body is not simulated, so without this it would hang in the air once the floor
    // beneath it had gone.
    for (const Body& body : bodies) {
        if (body.proxy) body.proxy->Get().activate();
    }
    sceneryStale = false;
}

/// Hands Bullet what the game did to a body since the last step.
void RigidWorld::Push(Body& body) {
    RigidBody& component = *body.component;
    const Object& object = component.Owner();
    const auto solids = SolidsOn(object);
    // Pull notes the pose version after its own writes, so a different one here means that
    // something else moved the object. The new body starts with no velocity, and the comparison
    // below then gives it back the component's.
    if (!body.proxy || body.poseVersion != object.PoseVersion() || body.proxy->PartCount() != solids.size()) {
        body.proxy = std::make_unique<Proxy>(bullet->world, object, solids, component.mass);
    }
    btRigidBody& rigid = body.proxy->Get();
    // Waking a body that nobody touched would keep it from ever falling asleep.
    if (component.velocity == FromBullet(rigid.getLinearVelocity()) && component.pendingTwist == Vec3(0)) return;
    rigid.activate();
    rigid.setLinearVelocity(ToBullet(component.velocity));
    // Exchanged for zero, so that a twist is applied once.
    rigid.applyTorqueImpulse(ToBullet(std::exchange(component.pendingTwist, Vec3(0))));
}

void RigidWorld::Pull(Body& body) {
    const btRigidBody& rigid = body.proxy->Get();
    Object& object = body.component->Owner();
    body.component->velocity = FromBullet(rigid.getLinearVelocity());
    // A sleeping body has not moved, and skipping it leaves its object's pose untouched.
    if (rigid.isActive()) {
        const btQuaternion turn = rigid.getOrientation();
        object.SetPosition(FromBullet(rigid.getCenterOfMassPosition()));
        object.SetRotation(Quat(turn.w(), turn.x(), turn.y(), turn.z()));
    }
    body.poseVersion = object.PoseVersion();
}

std::vector<RigidWorld::Collision> RigidWorld::FindNewCollisions() {
    const auto holds = [](const std::vector<Collision>& list, const Collision& pair) {
        // Bullet may list the two bodies either way round, so (A, B) and (B, A) count as one pair.
        return std::ranges::count(list, pair) + std::ranges::count(list, Collision(pair.second, pair.first)) > 0;
    };
    const auto before = std::exchange(touching, {});
    std::vector<Collision> begun;
    for (int i = 0; i < bullet->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *bullet->dispatcher.getManifoldByIndexInternal(i);
        bool close = false;
        for (int point = 0; point < manifold.getNumContacts(); ++point) {
            // Bullet also keeps contact points for shapes that are merely near, with a positive
            // distance, so a manifold alone does not mean touch.
            close = close || manifold.getContactPoint(point).getDistance() < kTouchingDistance;
        }
        const Collision pair{Proxy::ColliderOf(*manifold.getBody0()), Proxy::ColliderOf(*manifold.getBody1())};
        if (!close || holds(touching, pair)) continue;
        touching.push_back(pair);
        // Pairs are kept by collider, not by proxy, so a body rebuilt while resting on a floor
        // does not strike it anew. A pair that parts for a step and meets again is reported again.
        if (!holds(before, pair)) begun.push_back(pair);
    }
    return begun;
}

}  // namespace sh
