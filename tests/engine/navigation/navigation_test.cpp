/*
 * Checks how NavAgents walk on a floor of two rooms with one doorway between them. The tests place
 * agents, give them destinations and play the world until they arrive, while walls, obstacles or
 * other agents stand in the way. Navigation is also asked directly for paths and for free room
 * around a point. Comparisons of positions and hashes are often exact, because agents must come to
 * complete rest and runs must repeat.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/physics.h"
#include "support/test_world.h"

namespace sh {
namespace {

/// Two rooms, joined by a doorway 1.2 wide at the origin.
constexpr auto kTwoRooms = R"(
- {name: Floor, BoxCollider: {size: [24, 1, 20], center: [0, -0.5, 0]}}
- {name: North, layer: Wall, at: [0, 1, 5.6], BoxCollider: {size: [0.3, 2, 10]}}
- {name: South, layer: Wall, at: [0, 1, -5.6], BoxCollider: {size: [0.3, 2, 10]}}
- {name: Door, at: [0, 1, 0], active: false, BoxCollider: {size: [0.3, 2, 1.2]}}
- {name: Rope, at: [0, 1, 0], NavObstacle: {size: [0.3, 2, 1.2], enabled: false}}
)";

NavAgent& AddAgent(Vec3 position) {
    const auto object = Object::Create("Agent");
    object->SetPosition(position);
    return *object->Add<NavAgent>();
}

/// Sends forty agents both ways through the doorway, in which another stands; returns the state of the world after.
std::uint64_t CrossCrowds() {
    TestWorld world(kTwoRooms);
    const NavAgent& stander = AddAgent({0, 0, 0});
    std::vector<NavAgent*> crowd;
    // Twenty agents start on each side, the even ones on the right, and all of a side are sent to
    // the same point across the wall. The random places must be the same in every new world, or
    // the two runs could not have equal hashes.
    for (int i = 0; i < 40; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        crowd.push_back(&AddAgent({side * Random::Range(2.0f, 9.0f), 0, Random::Range(-8.0f, 8.0f)}));
        crowd.back()->SetDestination({-side * 5, 0, 4});
    }
    const auto allThere = [&] {
        for (const NavAgent* agent : crowd) {
            // PlayUntil keeps asking this while the world runs, so the agents are checked against
            // the walls all the way and not only at the end.
            EXPECT_FALSE(Use<Physics>().CheckSphere(agent->Position() + kUp, 0.1f, "Wall"));
        }
        return std::ranges::all_of(crowd, [](NavAgent* agent) { return agent->HasArrived(); });
    };
    EXPECT_TRUE(world.PlayUntil(allThere, 6));
    for (const NavAgent* agent : crowd) EXPECT_LT(Distance(agent->Position(), *agent->Destination()), 0.21f);
    // The crowd has to get past the agent in the doorway without pushing it at all.
    EXPECT_EQ(stander.Position(), Vec3(0));

    const Vec3 rest = crowd[0]->Position();
    world.Play(1);
    // Compared exactly: an agent that has arrived must not tremble on the spot.
    EXPECT_EQ(crowd[0]->Position(), rest);
    return world.GetEngine().StateHash();
}

TEST(NavAgent, CrowdsPassBothWaysThroughABlockedDoorTheSameEveryTime) {
    EXPECT_EQ(CrossCrowds(), CrossCrowds());
}

TEST(NavAgent, StepsAsideWhereThereIsRoom) {
    for (const bool otherWalks : {false, true}) {
        TestWorld world(kTwoRooms);
        NavAgent& walker = AddAgent({5, 0, -6});
        NavAgent& other = AddAgent({5, 0, 2});
        walker.SetDestination({5, 0, 6});
        // Either the other agent stands in the straight way from z -6 to 6, or the two walk
        // towards each other on one line.
        if (otherWalks) other.SetDestination({5, 0, -6});
        // Starts above the distances that occur here, so the first comparison replaces it.
        float closest = 99;
        EXPECT_TRUE(world.PlayUntil([&] {
            closest = std::min(closest, Distance(walker.Position(), other.Position()));
            return walker.HasArrived();
        }));
        EXPECT_GT(closest, 0.6f) << otherWalks;
    }
}

TEST(NavAgent, WaitsAtAWallAndGoesOnWhenItOpens) {
    // Three ways to shut the same doorway: a collider whose object is switched on, an obstacle
    // that is enabled, and a collider scaled up from nothing on an object that stays active.
    const std::function<void(TestWorld&, bool)> barriers[] = {
        [](TestWorld& world, bool shut) { world.Find("Door").SetActive(shut); },
        [](TestWorld& world, bool shut) { world.Get<NavObstacle>().SetEnabled(shut); },
        [](TestWorld& world, bool shut) {
            world.Find("Door").SetActive(true);
            world.Find("Door").SetLocalScale(shut ? 1.0f : 0.0f);
        },
    };
    for (const auto& setShut : barriers) {
        TestWorld world(kTwoRooms);
        NavAgent& agent = AddAgent({-8, 0, 3});
        agent.SetDestination({6, 0, 3});
        // Lets the agent set out first, so that the barrier falls across a path already under way.
        world.Play(0.5);
        setShut(world, true);
        ASSERT_TRUE(world.PlayUntil([&] { return agent.HasArrived(); }));
        // Arriving here means reaching the nearest place it can get to, on its own side of the
        // wall.
        EXPECT_LT(agent.Position().x, 0);
        EXPECT_FALSE(Use<Navigation>().FindPath(agent.Position(), {6, 0, 3}).complete);

        setShut(world, false);
        // No new destination is set: the agent must remember the old one and go on by itself. The
        // distance is measured because HasArrived may still be true from the wait at the wall.
        EXPECT_TRUE(world.PlayUntil([&] { return Distance(agent.Position(), {6, 0, 3}) < 0.21f; }));
    }
}

TEST(NavAgent, ObeysStoppingWarpingAndDisabling) {
    TestWorld world(kTwoRooms);
    NavAgent& agent = AddAgent({4, 0, 0});
    agent.SetStopped(true);
    agent.SetDestination({30, 0, 0});
    // The floor is 24 wide and ends at x 12, which is 8 from the agent at 4. A stopped agent still
    // knows its distance.
    EXPECT_NEAR(agent.RemainingDistance(), 8, 0.2f) << "the destination snaps to the floor's edge";
    world.Play(1);
    EXPECT_EQ(agent.Position(), Vec3(4, 0, 0));

    agent.Owner().SetPosition({9, 0, 0});
    // From 9 to the edge at 12; moving the object takes effect without setting the destination
    // again.
    EXPECT_NEAR(agent.RemainingDistance(), 3, 0.2f);

    agent.SetStopped(false);
    agent.SetEnabled(false);
    // Inside the north wall, which reaches from x -0.15 to 0.15, and above the floor. A disabled
    // agent must be left even there.
    const Vec3 inTheWall{0.1f, 0.5f, 5};
    agent.Owner().SetPosition(inTheWall);
    world.Play(1);
    EXPECT_EQ(agent.Position(), inTheWall);

    agent.SetEnabled(true);
    world.Play(1);
    // Once enabled, it is moved to the nearest walkable ground: down to the floor, and out on the
    // right because 0.1 lies right of the wall's middle.
    EXPECT_NEAR(Distance(agent.Position(), {0.5f, 0, 5}), 0, 0.15f);
}

TEST(Navigation, RoomAtCountsWhereOthersAreGoingOrStand) {
    TestWorld world(kTwoRooms);
    NavAgent& asking = AddAgent({4, 0, 0});
    // The agent that asks stands on this very spot but does not count, and there is no other.
    EXPECT_EQ(Use<Navigation>().RoomAt({4, 0, 0}, &asking), std::numeric_limits<float>::infinity());

    NavAgent& standing = AddAgent({6, 0, 0});
    NavAgent& going = AddAgent({9, 0, -8});
    going.SetDestination({4, 0, 3});
    // The standing agent is 2 away. The walking one counts by its destination at z 3, not by where
    // it is, so near z 2.5 it leaves only 0.5.
    EXPECT_FLOAT_EQ(Use<Navigation>().RoomAt({4, 5, 0}, &asking), 2) << "height does not count";
    EXPECT_FLOAT_EQ(Use<Navigation>().RoomAt({4, 0, 2.5f}, &asking), 0.5f);

    going.SetEnabled(false);
    standing.Owner().SetActive(false);
    EXPECT_EQ(Use<Navigation>().RoomAt({4, 0, 0}, &asking), std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace sh
