/*
 * Checks what the player carries and undergoes: timed boosts, the forced walk to a pad, and the
 * money on its back. Each test builds its own small world, acts through the managers' instances or
 * the hub, lets game time pass, and measures the result by running the player or counting objects.
 */
#include "game/foundation/core/hub.h"
#include "game/items/zones/enter_zone.h"
#include "game/player/boosts/boost_manager.h"
#include "game/player/character/player_reactions.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

TEST(Boosts, StackUpPauseForALevelUpAndSurviveARestart) {
    TestRestaurant world;
    BoostManager::Instance->ActivateBoost(BoostType::PlayerSpeed, 4);
    BoostManager::Instance->ActivateBoost(BoostType::PlayerSpeed, 6);
    // The two boosts add up to 10 seconds. The 3 seconds between these events do not count and the
    // 2 after them do, which leaves 8.
    Hub::emit<HubEvent::LevelUpStart>(1);
    world.Play(3);
    Hub::emit<HubEvent::LevelUpEnd>();
    world.Play(2);
    world.Reopen();
    EXPECT_NEAR(BoostManager::Instance->GetBoostCurrentDuration(BoostType::PlayerSpeed), 8, 0.2);

    const float boosted = world.Run({1, 0}, 1);
    const float multiplier = BoostManager::Instance->GetBoostValue(BoostType::PlayerSpeed);
    int changes = 0;
    Hub::on<HubEvent::BoostChanged>(BoostManager::Instance.Get(), [&] { ++changes; });
    // The run above used about one of the 8 seconds left, so this outlasts the boost, and its end
    // is the one change counted.
    world.Play(8);
    EXPECT_EQ(changes, 1);
    EXPECT_GT(multiplier, 1);
    EXPECT_NEAR(boosted / world.Run({1, 0}, 1), multiplier, 0.01);
}

TEST(PlayerReactions, TheWalkToAPortalGivesThePlayerBackWhetherOrNotItArrives) {
    // A pad 6 away is reached in the time given; one 300 away is not, and the walk has to give up.
    for (const int distance : {6, 300}) {
        TestRestaurant world(
            fmt::format("{{prefab: EnterPad, name: Pad, at: [{}, 0, 2], with: {{target: .}}}}", distance));
        PlayerReactions::Instance->ForcedEnter(world.Get<EnterZone>("Pad"));
        world.Play(1);
        // Input moves nobody while the forced walk lasts.
        EXPECT_EQ(world.Run({0, -1}, 0.5), 0);
        world.Play(9);
        EXPECT_EQ(world.Get<EnterZone>("Pad").IsInUse(), distance == 6);
        EXPECT_TRUE(world.Find("Player/Hands").IsActive());
        EXPECT_GT(world.Run({0, -1}, 0.5), 2) << distance;
    }
}

TEST(PlayerMoneyStack, IsBoundedAndEmptiesWithTheWallet) {
    TestRestaurant world;
    const Object& backpack = world.Find("Backpack");
    world.SetCash(1'000'000'000);
    world.Play(1);
    // Even a billion shows as 12 pieces.
    EXPECT_EQ(backpack.ChildCount(), 12);
    world.SetCash(0);
    world.Play(1);
    EXPECT_EQ(backpack.ChildCount(), 0);
}

}  // namespace
}  // namespace sh
