/*
 * Checks how a tip jar fills, pays out, doubles through an advert and comes back from the save.
 * Money goes in through ThrowMoney or AddValue and leaves when the player stands on the collecting
 * pad; the advert has a zone of its own. Several tests reopen the world while money is still on
 * its way, because the saved amount must already include it.
 */
#include "game/player/money/tip_jar.h"

#include "game/foundation/core/hub.h"
#include "game/foundation/saving/game_saver.h"
#include "game/player/progress/experience_manager.h"
#include "support/test_records.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

std::string Jar(bool active = true) {
    return fmt::format(
        "{{prefab: TipJar, name: Jar1, at: [0, 0, 6], active: {}, "
        "with: {{id: jar, max: {{value: 1000}}, perLevel: {{value: 100}}, advertFrom: {{value: 500}}}}}}",
        active);
}

TEST(TipJar, FillsToItsMaximumAndPaysOnceWithoutExperience) {
    TestRestaurant world(Jar());
    TipJar& jar = world.Get<TipJar>();
    jar.ThrowMoney(Vec3(0), 950);
    // 950 and 100 make 1050, of which the jar keeps 1000.
    jar.ThrowMoney(Vec3(0), 100);
    world.Play(2);
    EXPECT_EQ(jar.GetValue(), 1000);
    EXPECT_TRUE(jar.maxedSign->IsActive());

    world.WalkTo(jar.collectEnterZone->Position());
    ASSERT_TRUE(world.PlayUntil([&] { return jar.GetValue() == 0; }));
    // The jar has just been emptied and is broken, so the 40 go in but entering again pays
    // nothing: cash stays at 1000.
    jar.AddValue(40, false);
    jar.OnEnter();
    world.Play(2);
    EXPECT_EQ(world.Cash(), 1000) << "a broken jar cannot be collected";
    EXPECT_EQ(ExperienceManager::Instance->GetExperience(), 0);

    // The player still stands on the pad when the jar is whole again; the game quits before the shower arrives.
    ASSERT_TRUE(world.PlayUntil([&] { return jar.GetValue() == 0; }));
    world.Reopen();
    // The 40 count as paid from the moment the jar empties, so quitting cannot lose them.
    EXPECT_EQ(world.Cash(), 1040);
    EXPECT_EQ(world.Get<TipJar>().GetValue(), 0);
}

TEST(TipJar, AnAdvertDoublesItPastItsMaximum) {
    TestRestaurant world(Jar());
    TipJar& jar = world.Get<TipJar>();
    jar.AddValue(901, false);
    // 901 is above the 500 from which an advert is offered, yet the zone stays hidden until the
    // level rises.
    EXPECT_FALSE(jar.rvZone->IsActive());
    world.SetLevel(2);
    ASSERT_TRUE(jar.rvZone->IsActive());

    Hub::emit<HubEvent::AdsTicketsChange>(1);
    world.WalkTo(jar.rvZone->Position());
    world.Play(5);
    // Twice 901, although that is more than the jar takes from tips.
    EXPECT_EQ(jar.GetValue(), 1802);
    EXPECT_FALSE(jar.rvZone->IsActive());

    Hub::emit<HubEvent::AdsTicketsChange>(1);
    jar.OnRVEnter();
    world.Play(1);
    // The second doubling is still pouring in after a second, which is what makes the reopening a
    // real test.
    ASSERT_LT(jar.GetValue(), 3604);
    world.Reopen();
    EXPECT_EQ(world.Get<TipJar>().GetValue(), 3604) << "quitting while it pours lost the advert's reward";
}

TEST(TipJar, AddsToItsSavedAmountWhileHiddenAndIgnoresAnUnreadableOne) {
    TestRestaurant world(Jar(false));
    world.Get<TipJar>().AddValue(300, false);
    world.Reopen();
    world.Get<TipJar>().AddValue(200, false);
    EXPECT_EQ(world.Get<TipJar>().GetValue(), 500);

    // Text where a number belongs must read as an empty jar.
    GameSaver::Instance->SetData(kPaidOutTestRecord, "jar", "plenty");
    world.Reopen();
    EXPECT_EQ(world.Get<TipJar>().GetValue(), 0);
}

}  // namespace
}  // namespace sh
