#include "app/game_setup.h"
#include "game/agents/customers/common_customer_manager.h"
#include "game/agents/staff/staff_base.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/game_saver.h"
#include "game/items/stacks/stacker.h"
#include "game/player/delivery/delivery_manager.h"
#include "support/autoplay.h"

namespace sh {
namespace {

constexpr double kMinute = 60;

void ExpectGoodPacing(const RestaurantRecord& record) {
    SCOPED_TRACE(record.scene);
    const bool isTutorial = record.scene == "JuiceBar";
    EXPECT_GE(record.minutes, isTutorial ? 3 : 25);
    EXPECT_LE(record.minutes, isTutorial ? 6 : 50);
    EXPECT_LE(record.longestDrySeconds, 2 * kMinute);
    EXPECT_EQ(record.locksLeft, 0);
}

TEST(Playthrough, TheWholeGameCanBePlayedFromAnEmptySaveAtAGoodPace) {
    TestWorld world;
    world.Open(std::string(kFirstScene));
    Autoplayer autoplayer;
    EXPECT_TRUE(AutoplayTo(world, autoplayer, "end", 210 * kMinute));
    EXPECT_EQ(autoplayer.Record().StalledAgents(), 0);

    std::vector<std::string> road;
    for (const RestaurantRecord& record : autoplayer.Record().Restaurants()) {
        road.push_back(record.scene);
        ExpectGoodPacing(record);
    }
    EXPECT_EQ(road, (std::vector<std::string>{"JuiceBar", "Buffet", "Bakery", "Mexican", "Sushi"}));
}

TEST(Determinism, TheSameSeedGivesTheSameGame) {
    const auto play = [](std::uint64_t seed) {
        TestWorld world("[]", seed);
        world.Open(std::string(kFirstScene));
        Autoplayer autoplayer;
        EXPECT_TRUE(AutoplayTo(world, autoplayer, "JuiceBar:1", 5 * kMinute));
        return world.GetEngine().StateHash();
    };
    const std::uint64_t first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

class StaffedPlaythrough : public testing::TestWithParam<std::string> {};

TEST_P(StaffedPlaythrough, RunsByItselfForHalfAnHour) {
    TestWorld world;
    world.Open(GetParam());
    Autoplayer autoplayer;
    autoplayer.travels = false;
    int missionsCollected = 0;
    Hub::on<HubEvent::MissionCollected>(&Scene::Root(), [&] { ++missionsCollected; });
    const Surroundings& around = autoplayer.Around();
    ASSERT_TRUE(
        AutoplayUntil(world, autoplayer, [&] { return around.IsFinished() && around.IsStaffed(); }, 60 * kMinute));

    // After a restart nothing is in the player's hands, and all that runs was restored from the save.
    world.Restart();
    const auto deliveries = GameSaver::Load<DeliveryManager::SavedData>(GetParam() + "-DeliveryManager");
    EXPECT_GE(deliveries.value_or(DeliveryManager::SavedData{}).timesDelivered, 2);
    EXPECT_GE(missionsCollected, 2);
    Autoplayer bystander;
    bystander.works = false;
    const auto watchFor = [&](double seconds, const std::function<void()>& look) {
        EXPECT_FALSE(AutoplayUntil(world, bystander, [&] { return look(), false; }, seconds));
    };
    const auto& spawner = world.Get<CustomerSpawner>();
    watchFor(20 * kMinute, [] {});

    const int servedBefore = spawner.CustomersServed();
    std::map<std::string, bool> hasWorked;
    const auto staff = Scene::FindAll<StaffBase>();
    watchFor(10 * kMinute, [&] {
        for (const Ref<StaffBase>& handle : staff) {
            const StaffBase& worker = *handle;
            if (worker.IsLive()) hasWorked[TypeName(typeid(worker))] |= worker.IsWalking();
        }
    });
    EXPECT_GE(spawner.CustomersServed() - servedBefore, 100);
    EXPECT_GE(hasWorked.size(), 5U);
    for (const auto& [kind, worked] : hasWorked) EXPECT_TRUE(worked) << kind;
    EXPECT_EQ(bystander.Record().StalledAgents(), 0);
    EXPECT_EQ(bystander.Around().LocksLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(, StaffedPlaythrough, testing::Values("Buffet", "Bakery", "Mexican", "Sushi"),
                         [](const auto& run) { return run.param; });

}  // namespace
}  // namespace sh
