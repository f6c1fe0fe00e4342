/*
 * Plays one small shop through a purchase, a harvest, a delivery, upgrades and a hiring, then
 * checks that missions and the analytics log took note of them. The shop's layout and its data
 * records are two strings handed to TestRestaurant, and the test drives the placed objects by name
 * or type. Mission progress is read back twice with a reopening in between, so a load that lost
 * progress or counted something again would change the numbers.
 */
#include "app/desktop/desktop_services.h"
#include "game/items/locks/locked_room.h"
#include "game/items/machines/upgrader.h"
#include "game/player/progress/hiring_manager.h"
#include "game/player/progress/player_upgrade_manager.h"
#include "game/screens/missions/mission_manager.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

constexpr const char* kShop = R"(
  {prefab: Missions, with: {guided: [Goals]}},
  {prefab: PayPad, name: Site, at: [9, 0, 9],
   with: {id: beds, price: 1, reveals: [Bed], mission: FoodSource, item: Corn}},
  {prefab: GrowBed, name: Bed, at: [0, 0, 5], with: {item: Corn, stats: Beds, upgradeAt: [5, 0, 0]}},
  {prefab: Bin, at: [-5, 0, 5]},
  {name: Staff, CommonStaffManager: {tableSourceRoot: Ground, tableCleanerCheckPoint: Ground}},
  {prefab: HiringStation, at: [-9, 0, -9],
   with: {stats: Cleaners, worker: TableCleaner, kind: TableStaff, title: Cleaner, job: Helps}})";

// The order of the Goals items is the order of the numbers expected in the test. Their targets of
// 9 lie above what the test reaches, 3 at most, so no tracker gets to its goal.
constexpr const char* kShopData = R"(
  Beds: {type: ConveyorSourceStats, saveDataId: bed, upgradeData: [
    {price2: 0, itemSpawnDelay: 60, sourceCapacity: 3}, {price2: 1, itemSpawnDelay: 50, sourceCapacity: 3}]},
  Cleaners: {type: HiringStats, saveDataId: cleaners, hiringData: [1], capacityData: [1], speedData: [1]},
  Goals: {type: MissionItemsSO, levelNeeded: 0, items: [
    {missionType: Collect, itemType: Corn, amount: 9, rewardValue2: 1},
    {missionType: Serve, itemType: Corn, amount: 9, rewardValue2: 1},
    {missionType: Unlock, missionTargetType: FoodSource, itemType: Corn, amount: 9, rewardValue2: 1},
    {missionType: Upgrade, missionTargetType: FoodSource, itemType: Corn, toLevel: 9, rewardValue2: 1},
    {missionType: Hire, missionTargetType: TableStaff, amount: 9, rewardValue2: 1},
    {missionType: UpgradeStaffSpeed, missionTargetType: TableStaff, toLevel: 9, rewardValue2: 1},
    {missionType: UpgradeStackSize, toLevel: 9, rewardValue2: 1}]})";

// Keeps the tracker order, since the test compares position by position.
std::vector<std::int64_t> MissionValues() {
    std::vector<std::int64_t> values;
    for (const MissionTracker& tracker : MissionManager::Instance->GetTrackers()) {
        values.push_back(tracker.currentValue);
    }
    return values;
}

TEST(Reports, StacksPadsAndStationsTellMissionsAndAnalyticsOnceAlsoOverARestart) {
    TestRestaurant world(kShop, kShopData);
    world.Play(3);
    world.Get<LockedRoom>("Site").Pay(30);
    world.Play(3);
    // The bed comes first because the bin can only take corn that the player already carries.
    for (const char* spot : {"Bed/Out", "Bin/In"}) {
        world.WalkTo(world.Find(spot).Position());
        world.Play(2);
    }
    world.Get<Upgrader>().Pay(30);
    world.Get<HiringManager>().HireAction();
    world.Get<HiringManager>().UpgradeSpeedAction();
    // The flag changes the event's name: the first call logs StackSize-2, the second
    // StackSize-Promotion-3. The mission counts both, hence its 2.
    PlayerUpgradeManager::Instance->UpgradeStackSizeAction(false);
    PlayerUpgradeManager::Instance->UpgradeStackSizeAction(true);

    for (int run = 0; run < 2; ++run) {
        world.Play(4);
        EXPECT_EQ(MissionValues(), (std::vector<std::int64_t>{3, 3, 1, 1, 1, 1, 2})) << run;
        world.Reopen();
    }
    const std::string events = ReadFile(world.DataFolder() / "device" / DesktopServices::kEventsFile).value_or("");
    for (const char* id : {"-beds-Unlock", "-CornBed-Upgrade-1", "-TableStaff-hire-1", "-TableStaff-speed-2",
                           "-Player-StackSize-2", "-Player-StackSize-Promotion-3"}) {
        // The first and the last occurrence coincide only when the id is in the log exactly once.
        EXPECT_TRUE(events.find(id) != std::string::npos && events.find(id) == events.rfind(id)) << id << events;
    }
}

}  // namespace
}  // namespace sh
