/*
 * Tests small world helpers: a pool of objects, a path measured by length, a piece exploder and
 * two components that react to the player's distance. Each test builds its own little scene and
 * needs nothing from the others. The ones that depend on physics or walking let game time run
 * before they look at positions and active flags.
 */
#include "game/foundation/world/object_pooler.h"
#include "game/foundation/world/path_traveller.h"
#include "game/foundation/world/piece_exploder.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

TEST(ObjectPooler, FillsOnFirstRequestGrowsAndCountsEachPieceOnce) {
    const TestWorld world(R"(
prefabs: {Chip: {PoolableObject: {}}}
objects: [{ObjectPooler: {gameObjectToPool: "prefab:Chip", poolSize: 2}}])");
    auto& pool = world.Get<ObjectPooler>();
    // Activates what it is given, because an inactive piece counts as free and the pool could hand
    // it out again.
    const auto take = [&] {
        const Ref<Object> chip = pool.GetPooledGameObject();
        EXPECT_FALSE(chip->IsActive());
        chip->SetActive(true);
        return chip->name;
    };
    for (const char* name : {"Chip-0", "Chip-1", "Chip-2"}) EXPECT_EQ(take(), name);

    world.Get<PoolableObject>("Chip-1").Destroy();
    // The second Destroy() on the same piece must not lower the count again: three were taken, so
    // 2 remain.
    world.Get<PoolableObject>("Chip-1").Destroy();
    EXPECT_EQ(pool.GetActiveAmount(), 2);
    EXPECT_EQ(take(), "Chip-1");
    // Switching a piece off directly, without Destroy(), must free it just as well.
    world.Find("Chip-0").SetActive(false);
    EXPECT_EQ(take(), "Chip-0");
    EXPECT_EQ(pool.GetActiveAmount(), 3);

    pool.poolCanExpand = false;
    // All three pieces are active and the pool may not grow, so the result is empty.
    EXPECT_FALSE(pool.GetPooledGameObject());
}

TEST(PathTraveller, GoesByLengthNotByPoints) {
    // The legs are 1, 0 and 2 long, 3 in all. Position 0.5 is 1.5 along and gives x = 2.5; 0.25 is
    // 0.75 along and gives 1.75. The repeated point makes a leg of no length, and positions
    // outside 0 to 1 stop at the ends.
    const PathTraveller path({{1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    for (const auto [position, x] : {std::pair{0.5f, 2.5f}, {0.25f, 1.75f}, {-1, 1}, {1, 4}, {2, 4}}) {
        EXPECT_NEAR(path.GetPosition(position).x, x, 1e-5) << position;
    }
}

TEST(PieceExploder, ThrowsItsPiecesApartAndCanBeUsedAgain) {
    TestWorld world(R"(
- {BoxCollider: {size: [40, 1, 40], center: [0, -0.5, 0]}}
- PieceExploder: {piecesRoot: Pieces, colliderRadius: 0.1}
  at: [0, 1, 0]
  children: [{name: Pieces, children: [{name: Shard, at: [0.5, 0, 0]}]}])");
    auto& exploder = world.Get<PieceExploder>();
    Object& shard = world.Find("Shard");
    for (int round = 0; round < 2; ++round) {
        // Put back by hand in each round, so the distance measured is not left over from the round
        // before.
        shard.SetLocalPosition({0.5f, 0, 0});
        exploder.Explode(PieceExploderExplosionType::FromRoot, 3);
        world.Play(1);
        EXPECT_GT(shard.Position().x, 1.5f);
        world.Play(2.1);
        EXPECT_FALSE(shard.IsActive());
        exploder.Reset();
    }
}

TEST(ProximityHelpers, ShowThingsOnlyWhileThePlayerIsNear) {
    TestRestaurant world(R"(
        {at: [6, 0, 0], PopupUi: {model: Card}, children: [{name: Card}]},
        {at: [6, 0, 0], SphereCollider: {radius: 2, trigger: true}, GameobjectEnablerTrigger: {target: Lamp}},
        {name: Lamp})");
    struct Visit {
        float distance;
        bool card;
        bool lamp;
    };
    // Distances in the order of the walk. At 2.8 the player has left the lamp's sphere of radius 2
    // but not the card's wider range. The first visit also shows that both start hidden.
    for (const auto [distance, card, lamp] :
         {Visit{2.9f, false, false}, {1.5f, true, true}, {2.8f, true, false}, {4, false, false}}) {
        world.WalkTo({6 - distance, 0, 0});
        world.Play(1);
        EXPECT_EQ(world.Find("Card").IsActive(), card) << distance;
        EXPECT_EQ(world.Find("Lamp").IsActive(), lamp) << distance;
    }
}

}  // namespace
}  // namespace sh
