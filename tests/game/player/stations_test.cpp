/*
 * Checks the two stations where money buys progress: one upgrades the player, the other hires and
 * trains staff. A test walks the player onto a station's pad, which opens a menu and takes the
 * focus, then taps buttons inside named rows and compares cash, movement or staff. Purchases are
 * checked again after the world is reopened, so they must come back from the save.
 */
#include "engine/navigation/nav_agent.h"
#include "game/agents/staff/staff_base.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/player/progress/hiring_manager.h"
#include "game/player/progress/player_upgrade_manager.h"
#include "support/screen_helpers.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

// Rows of one menu use the same part names, such as BuyWithMoney, so the row is found first and
// the part inside it.
Element& Part(std::string_view menu, std::string_view row, std::string_view part) {
    return *OnScreen(menu).Require(row)->Require(part);
}

void Click(TestWorld& world, const Element& element) {
    TapOn(world, element);
    world.Play(1);
}

void OpenMenuAt(TestRestaurant& world, std::string_view pad) {
    world.WalkTo(world.Find(pad).Position());
    // An open menu shows as the loss of the default focus. The second played afterwards lets it
    // settle before anything is tapped.
    ASSERT_TRUE(world.PlayUntil([] { return !FocusHandler::Instance->IsDefaultFocus(); }));
    world.Play(1);
}

TEST(UpgradeStation, SellsSpeedAtThePriceShownAndItSurvivesARestart) {
    TestRestaurant world("{prefab: UpgradeStation, name: Gym1, at: [0, 0, 6], with: {trainer: true}}");
    EXPECT_NEAR(world.Run({1, 0}, 1), 6, 0.3);
    // One short of the price of 1500, so the tap must change nothing.
    world.SetCash(1499);
    OpenMenuAt(world, "Gym1/Pad");
    const Element& buy = Part("UpgradeMenu", "SpeedRoot", "BuyWithMoney");
    Click(world, buy);
    EXPECT_EQ(world.Cash(), 1499);

    world.SetCash(2000);
    Click(world, buy);
    EXPECT_EQ(world.Cash(), 500) << "1550 shows as 1.5K";
    EXPECT_TRUE(Part("UpgradeMenu", "SpeedRoot", "CheckMark").IsShown());
    Click(world, Part("UpgradeMenu", "Done", "Done"));
    // The menu is closed first, and the run leads away from the pad. Speed has gone from about 6
    // to about 10 units a second.
    EXPECT_NEAR(world.Run({0, -1}, 1), 10, 0.5);

    world.Reopen();
    EXPECT_NEAR(world.Run({1, 0}, 1), 10, 0.5);
}

TEST(UpgradeStation, CallsThePlayerOverWhenALevelOpensAStep) {
    TestRestaurant world("{prefab: UpgradeStation, name: Gym1, at: [0, 0, 6]}");
    // With this step taken there is nothing to buy at the first level, so the dot is off. The next
    // level lights it, and opening the menu puts it out.
    PlayerUpgradeManager::Instance->UpgradeStackSizeAction(true);
    EXPECT_FALSE(world.Find("Gym1/Dot").IsActive());
    world.SetLevel(1);
    EXPECT_TRUE(world.Find("Gym1/Dot").IsActive());
    OpenMenuAt(world, "Gym1/Pad");
    EXPECT_FALSE(world.Find("Gym1/Dot").IsActive());
}

TEST(HiringStation, HiresAndTrainsOnlyItsOwnKindAndThatSurvivesARestart) {
    // The name is also the key of the station's stats and their save id, so the two stations share
    // a worker kind but no saved progress. Doubled braces come out of fmt as single ones.
    const auto station = [](std::string_view name, int x) {
        return fmt::format(
            "{{prefab: HiringStation, name: {0}, at: [{1}, 0, 6], "
            "with: {{stats: {0}Stats, worker: TableCleaner, kind: TableStaff, title: {0}, job: Helps}}}},",
            name, x);
    };
    const auto stats = [](std::string_view name) {
        return fmt::format(
            "{0}Stats: {{type: HiringStats, saveDataId: {0}, hiringData: [1, 2], capacityData: [3], speedData: [4]}},",
            name);
    };
    TestRestaurant world(
        station("West", -4) + station("East", 4) +
            "{name: Staff, CommonStaffManager: {tableSourceRoot: Ground, tableCleanerCheckPoint: Ground}}",
        stats("West") + stats("East"));
    world.SetCash(1000);
    OpenMenuAt(world, "West/Pad");
    // West is opened and closed without a purchase, so it must still have no employees at the end.
    Click(world, Part("HiringMenu", "Done", "Done"));

    OpenMenuAt(world, "East/Pad");
    Click(world, Part("HiringMenu", "SpeedRoot", "BuyWithMoney"));
    EXPECT_EQ(world.Cash(), 1000) << "there is nobody to train yet";
    // The second hire comes after both upgrades, so a worker hired late must have the training
    // too.
    for (const char* row : {"HiringRoot", "CapacityRoot", "SpeedRoot", "HiringRoot"}) {
        Click(world, Part("HiringMenu", row, "BuyWithMoney"));
    }
    // The prices in the stats are charged thirtyfold: 10 times 30 is 300, which leaves 700.
    EXPECT_EQ(world.Cash(), 1000 - (1 + 2 + 3 + 4) * 30);

    // The first pass checks the live world and the second the reopened one. Everything is fetched
    // anew inside the loop, as reopening replaces the objects.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(world.Get<HiringManager>("West").employees.empty());
        const HiringManager& east = world.Get<HiringManager>("East");
        EXPECT_FALSE(east.nextEmployee->IsInitiated());
        ASSERT_EQ(east.employees.size(), 2U);
        for (const Ref<StaffBase>& worker : east.employees) {
            EXPECT_EQ(worker->maxCarryCapacity, east.employeePrefab->maxCarryCapacity + 1);
            EXPECT_EQ(worker->Get<NavAgent>()->speed, worker->speedInMaxLevel);
        }
        world.Reopen();
    }
}

}  // namespace
}  // namespace sh
