/*
 * Checks contacts, queries, shapes, the character controller and rigid bodies, mostly in small
 * scenes built from text. ContactLog writes down what its collider is told, so a test can compare
 * a whole history of enters and exits with one string. The expected numbers follow from the sizes
 * in the scenes and from defaults that the tests rely on, such as a sphere radius of 0.5.
 */
#include "engine/physics/physics.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "support/test_world.h"

namespace sh {
namespace {

/// Writes down "+Other" for an enter, "-Other" for an exit and "!Other" for a collision.
class ContactLog : public Component {
public:
    std::string heard;
    // Runs after the contact has been written down and lets a test change the world from inside
    // the callback.
    std::function<void(Collider&)> onEnter;

    void OnTriggerEnter(Collider& other) override {
        heard += "+" + other.Owner().name;
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { heard += "-" + other.Owner().name; }
    void OnCollisionEnter(Collider& other) override { heard += "!" + other.Owner().name; }
};

SH_COMPONENT(ContactLog);

// The zone reaches 1 from the origin and both coins lie in its middle. B starts disabled, so that
// only A makes contacts until a test enables it.
constexpr auto kZoneAndCoins = R"(
- {name: Floor, BoxCollider: {size: [20, 1, 20], center: [0, -0.5, 0]}}
- {name: Zone, BoxCollider: {size: [2, 2, 2], trigger: true}, ContactLog: {}}
- name: Purse
  children:
    - {name: A, layer: Money, SphereCollider: {trigger: true}, ContactLog: {}}
    - {name: B, layer: Money, SphereCollider: {trigger: true, enabled: false}, ContactLog: {}}
)";

TEST(Contacts, EveryWayOfComingAndGoingGivesOneEnterAndOneExit) {
    const std::function<void(Object&, bool)> ways[] = {
        [](Object& coin, bool there) { coin.Get<Collider>()->SetEnabled(there); },
        [](Object& coin, bool there) { coin.SetActive(there); },
        [](Object& coin, bool there) { coin.Parent()->SetPosition({there ? 1.4f : 1.6f, 0, 0}); },
        [](Object& coin, bool there) { coin.SetLocalScale(there ? 1.0f : 0.0f); },
    };
    for (const auto& setThere : ways) {
        TestWorld world(kZoneAndCoins);
        for (const bool there : {true, false, true}) {
            setThere(world.Find("A"), there);
            // More steps than one, so that an enter given again while the two still touch would
            // show in the log.
            world.Step(3);
            EXPECT_EQ(world.Get<Collider>("Zone").Touching().size(), there ? 1U : 0U);
        }
        EXPECT_EQ(world.Get<ContactLog>("A").heard, "+Zone-Zone+Zone");
        world.Find("A").Destroy();
        world.Step(2);
        // The coin was inside when it was destroyed, and the zone must still hear the last exit.
        EXPECT_EQ(world.Get<ContactLog>("Zone").heard, "+A-A+A-A");
    }
}

TEST(Contacts, CollidersOfOneLayerIgnoreEachOther) {
    TestWorld world(kZoneAndCoins);
    world.Get<Collider>("B").SetEnabled(true);
    world.Step();
    // A lies on the same spot, yet B hears only of the zone.
    EXPECT_EQ(world.Get<ContactLog>("B").heard, "+Zone");
}

TEST(Contacts, AListenerMayDisableAndDestroyFromInsideAContact) {
    TestWorld world(kZoneAndCoins);
    world.Get<Collider>("B").SetEnabled(true);
    auto& zone = world.Get<ContactLog>("Zone");
    // Both coins come in during the same step, and the first one's enter takes both away. The
    // second must then not be reported, and the first still gets its exit. Which coin comes first
    // is left open.
    zone.onEnter = [&](Collider&) {
        world.Find("Purse").SetActive(false);
        world.Find("Purse").Destroy();
    };
    world.Step(3);
    EXPECT_TRUE(zone.heard == "+A-A" || zone.heard == "+B-B") << zone.heard;
    EXPECT_FALSE(Use<Physics>().CheckSphere({}, 5, "Money"));
}

TEST(Queries, SeeEnabledCollidersOfALayerWhereTheyAreNow) {
    TestWorld world(kZoneAndCoins);
    Physics& physics = Use<Physics>();
    // No step follows, so the queries must use the new position at once. The coin's near edge is
    // at 3 - 0.5, between the radii 2.4 and 2.6.
    world.Find("A").SetPosition({3, 0, 0});
    EXPECT_FALSE(physics.CheckSphere({}, 2.4f, "Money"));
    EXPECT_TRUE(physics.CheckSphere({}, 2.6f, "Money"));

    world.Get<Collider>("B").SetEnabled(true);
    const auto hits = physics.OverlapSphere({1, 0, 0}, 4, "Money");
    ASSERT_EQ(hits.size(), 2U);
    // The nearer one comes first, though A stands first in the scene: B is 1 away from the centre
    // and A is 2.
    EXPECT_EQ(hits[0]->Owner().name, "B");

    const auto hit = physics.Raycast({9, 0.3f, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().name, "A");
    // The ray passes 0.3 above the coin's centre and meets it 0.4 to the side, since 0.3 and 0.4
    // make up the radius of 0.5.
    EXPECT_NEAR(hit->point.x, 3.4f, 0.01f);
    // Down to the zone's top at 1: rays hit triggers too.
    EXPECT_NEAR(physics.Raycast({0, 9, 0}, -kUp)->distance, 8, 1e-4f);
    EXPECT_FALSE(physics.Raycast({0, 9, 0}, kUp));
}

TEST(Shapes, OverlapByTheirTrueOutlinesNotTheirBounds) {
    // Turned by 45 degrees, the box has edges at 1.41 on the x and z axes, and its sides lie where
    // x + z is 1.41. The small box at 1.3 has its corner at (0.8, 0.8), with a sum of 1.6, and
    // stays clear although the bounds overlap; at 1.1 the sum is 1.2 and they meet.
    const Shape diamond = Shape::Box({}, {2, 2, 2}, FromEuler({0, 45, 0}));
    const Shape pole = Shape::Capsule({-3, 0, -3}, {3, 0, 3}, 0.1f);
    const Quat level = FromEuler({});
    const struct {
        Shape a, b;
        bool overlap;
    } cases[] = {
        {diamond, Shape::Box({1.3f, 0, 1.3f}, Vec3(1), level), false},
        {diamond, Shape::Box({1.1f, 0, 1.1f}, Vec3(1), level), true},
        {diamond, Shape::Sphere({1.2f, 0, 1.2f}, 0.6f), false},
        {diamond, Shape::Capsule({1.6f, 0, -9}, {1.6f, 0, 2}, 0.2f), true},
        {diamond, Shape::Capsule({1.7f, 0, -9}, {1.7f, 0, 2}, 0.2f), false},
        {pole, Shape::Capsule({3, 0.15f, -1}, {-1, 0.15f, 3}, 0.1f), true},
        {pole, Shape::Capsule({3, 0.25f, -1}, {-1, 0.25f, 3}, 0.1f), false},
    };
    for (const auto& [a, b, overlap] : cases) {
        EXPECT_EQ(Overlaps(a, b), overlap) << b.center.x << ", " << b.center.y;
        // The answer must not depend on the order, which may lead through different code for two
        // kinds of shape.
        EXPECT_EQ(Overlaps(b, a), overlap) << b.center.x << ", " << b.center.y;
    }
}

constexpr auto kRoom = R"(
- {name: Floor, BoxCollider: {size: [20, 1, 20], center: [0, -0.5, 0]}}
- {name: Wall, at: [2, 1, 0], BoxCollider: {size: [0.1, 2, 20]}}
- {name: Counter, at: [1, 0.5, 0], active: false, BoxCollider: {size: [1.8, 1, 4]}}
- {name: Bench, at: [0.7, 0.5, 0], active: false, BoxCollider: {size: [1.2, 1, 20]}}
- {name: Pad, at: [1.5, 0, 5], BoxCollider: {trigger: true}, ContactLog: {}}
- {name: Walker, at: [0, 0.2, 0], CharacterController: {radius: 0.4}}
)";

TEST(CharacterController, SlidesAlongAThinWallAndThenRestsExactlyStill) {
    TestWorld world(kRoom);
    auto& walker = world.Get<CharacterController>();
    // Far longer than the wall is thick, so a check of the end point alone would carry the walker
    // through. The wall's face at 1.95 less the radius of 0.4 stops it at 1.55, while the move
    // along z is kept in full.
    walker.Move({5, -1, 5});
    EXPECT_NEAR(Distance(walker.Position(), {1.55f, 0, 5}), 0, 0.01f);

    const Vec3 rest = walker.Position();
    for (int i = 0; i < 30; ++i) {
        walker.Move({0, -0.001f, 0});
        world.Step();
    }
    EXPECT_EQ(walker.Position(), rest);
    // Having come to rest on the pad, it gives one enter in 30 steps and no exit between them.
    EXPECT_EQ(world.Get<ContactLog>().heard, "+Walker");
}

TEST(CharacterController, LeavesFurnitureThatAppearsOnItOnTheNearSideOfTheWall) {
    // The bench misses its middle, and leaves it a gap that is too narrow to stand in.
    for (const auto furniture : {"Counter", "Bench"}) {
        TestWorld world(kRoom);
        auto& walker = world.Get<CharacterController>();
        // Close to the wall at 2, where the furniture then appears. Both pieces begin at x 0.1, so
        // the walker must end left of about 0.1 - 0.4. Being pushed the shorter way would take it
        // into or through the wall.
        walker.Owner().SetPosition({1.5f, 0, 0});
        world.Find(furniture).SetActive(true);
        walker.Move({0, -0.001f, 0});
        EXPECT_LT(walker.Position().x, 0.1f - 0.39f) << furniture;
    }
}

TEST(CharacterController, StepsOffTheVeryRimOfARoundTable) {
    TestWorld world(R"(
- {name: Table, CapsuleCollider: {radius: 1, height: 4}}
- {name: Walker, at: [1, 0, 0], CharacterController: {}}
)");
    auto& walker = world.Get<CharacterController>();
    walker.Move({0, -0.001f, 0});
    // The flat distance is measured because the direction of the push does not matter. The walker
    // starts with its centre exactly on the rim, at 1, and must end a full radius outside.
    EXPECT_GT(glm::length(Flat(walker.Position())), 1.39f);
}

TEST(RigidBody, FliesLandsOnceAndComesToRest) {
    TestWorld world(R"(
- {name: Floor, BoxCollider: {size: [40, 1, 40], center: [0, -0.5, 0]}}
- {name: Plate, at: [0, 1, 0], BoxCollider: {size: [1, 0.2, 1]}, RigidBody: {mass: 2}, ContactLog: {}}
)");
    auto& plate = world.Get<RigidBody>();
    plate.AddImpulse({4, 10, 0});
    world.Play(0.5);
    // The impulse over the mass of 2 gives a speed of (2, 5, 0). After half a second x is 1, and y
    // is 1 + 2.5 less the 1.23 lost to gravity.
    EXPECT_NEAR(Distance(plate.Position(), {1, 2.27f, 0}), 0, 0.1f);
    EXPECT_EQ(world.Get<ContactLog>().heard, "");

    world.Play(5);
    const Vec3 rest = plate.Position();
    world.Play(1);
    // Exactly equal: a resting body must not creep.
    EXPECT_EQ(plate.Position(), rest);
    // Lying flat, the plate has its centre half its thickness of 0.2 above the floor.
    EXPECT_NEAR(rest.y, 0.1f, 0.02f);
    // Small bounces and resting contact must not be reported as further collisions.
    EXPECT_EQ(world.Get<ContactLog>().heard, "!Floor");
}

}  // namespace
}  // namespace sh
