/*
 * Checks how prices and rewards turn into amounts, and how stats assets survive saving, damage,
 * older records and a reset. The fixture defines small assets in its world, and Loaded() finds one
 * by name and initialises it, which is when a stored record takes effect. Tests therefore write
 * raw records first, call Loaded() next and restart where they need to see what gets stored.
 * Records are compared as exact JSON text, so the names and order of their fields matter here.
 */
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/stats/common_level_stats.h"
#include "game/foundation/stats/hiring_stats.h"
#include "game/foundation/stats/machine_stats.h"
#include "game/foundation/stats/player_upgrade_stats.h"
#include "support/test_records.h"
#include "support/test_world.h"

namespace sh {
namespace {

class Stats : public testing::Test {
protected:
    // Initialises at every call, so a record written just before is taken up. After a restart the
    // asset has to be fetched again through here.
    template <class T>
    static T& Loaded(std::string_view name) {
        T& stats = *Assets::Find<T>(name);
        stats.Initialize();
        return stats;
    }

    static GameSaver& Saver() { return *GameSaver::Instance; }

    // The Oven has three levels, 0 to 2, and its prices come in two forms: a plain number that is
    // converted, and a value that is used as it stands. The lengths of the other lists are the
    // upper limits for saved counts, such as two for hired staff.
    TestWorld world{R"(
objects: [{prefab: SceneBasics, with: {levelStats: Diner}}]
data:
  Diner: {type: CommonLevelStats, saveDataId: diner, statsData: {incomePerMinute2: [25]}}
  Oven:
    type: WorkerConveyorStats
    saveDataId: oven
    upgradeData:
      - {baseDuration: 3, sourceCapacity: 4}
      - {baseDuration: 2, sourceCapacity: 4, price2: 33.3}
      - {baseDuration: 1, sourceCapacity: 4, price2: {value: 1234}}
  Waiters: {type: HiringStats, saveDataId: waiters, hiringData: [1, 2], capacityData: [1, 2, 3], speedData: [1]}
  Legs: {type: PlayerUpgradeStats, saveDataId: legs, speedUpgradesData: [1, 2], stackSizeUpgradesData: [1],
         stackingSpeedUpgradesData: [1]}
)"};
};

TEST(Price, RoundsDownToAStepThatSuitsItsSize) {
    // The larger the amount, the coarser the step: 157 and 349 come down to multiples of 50,
    // 2'345'678.9 to one of 100'000. Negative amounts pass unchanged, and one too large for the
    // integer type is capped instead of overflowing.
    const std::pair<double, std::int64_t> cases[] = {{0.5, 0},
                                                     {99.9, 99},
                                                     {100.5, 100},
                                                     {157, 150},
                                                     {349, 300},
                                                     {999, 950},
                                                     {1099, 1000},
                                                     {2'345'678.9, 2'300'000},
                                                     {999'999'999, 999'900'000},
                                                     {1'234'567'890, 1'200'000'000},
                                                     {-255, -255},
                                                     {1e300, kLargestAmount}};
    for (const auto [amount, rounded] : cases) EXPECT_EQ(Price::RoundValue(amount), rounded) << amount;
}

TEST_F(Stats, RewardsResolveByTheirForm) {
    EXPECT_EQ(Reward(10).Init(), 300);
    Reward reward;
    reward.value = 101;
    EXPECT_EQ(reward.Init(), 101);
    // 101 times 2.5 is 252.5, and the fraction is dropped.
    EXPECT_EQ(reward.Init(2.5), 252);
    // Once set, the income form wins over the value that is still there: 6 times 20 gives 120.
    reward.incomeValue = 6;
    EXPECT_EQ(reward.Init(20), 120);
    EXPECT_EQ(static_cast<std::int64_t>(reward), 6) << "reading it follows the income, which is 1 without a HUD";
    // Dividing by an empty price yields 0 instead of a division by zero.
    EXPECT_EQ(7 / Price(), 0);
}

TEST_F(Stats, AMachineClimbsItsLadderAndKeepsItsPlace) {
    auto& oven = Loaded<WorkerConveyorStats>("Oven");
    // The plain 33.3 makes 999 at the same rate that turns a reward of 10 into 300, and 999 rounds
    // down to 950. The next price, given as a value, stays 1234 unrounded.
    EXPECT_EQ(oven.GetCurrentPrice(), 950);
    oven.Upgrade();
    oven.SetWorkerCount(3);
    EXPECT_EQ(Saver().GetData("v3-oven"), R"({"currentUpgradeLevel":1,"currentPrice":1234,"workersUnlocked":3})");

    world.Restart();
    world.Restart();  // A run that never initialises it must leave its record alone.
    auto& again = Loaded<WorkerConveyorStats>("Oven");
    EXPECT_EQ(again.GetBaseDuration(), 2);
    // From level 1 the first call reaches the top level, 2, and the second must change nothing. At
    // the top there is no further price, hence 0.
    again.Upgrade();
    again.Upgrade();
    EXPECT_EQ(again.GetCurrentUpgradeLevel(), 2);
    EXPECT_EQ(again.GetCurrentPrice(), 0);
}

TEST_F(Stats, SavedNumbersAreBroughtWithinTheTables) {
    Saver().SetData(kTestRecord, "v3-oven", R"({"currentUpgradeLevel":-7,"currentPrice":5})");
    Saver().SetData(kTestRecord, "v3-waiters", R"({"staffHired":2000000000,"speedUpgrades":-1})");
    Saver().SetData(kTestRecord, "v3-diner", R"({"experience":-1,"level":3})");
    // A level of -7 becomes 0, and the price is then that of level 0, not the 5 stored beside it.
    EXPECT_EQ(Loaded<WorkerConveyorStats>("Oven").GetCurrentPrice(), 950);
    // The hiring table has two entries, so two thousand million hired staff come down to 2.
    EXPECT_EQ(Loaded<HiringStats>("Waiters").GetStaffHired(), 2);
    EXPECT_EQ(Loaded<HiringStats>("Waiters").GetSpeedUpgrades(), 0);
    EXPECT_EQ(Loaded<CommonLevelStats>("Diner").GetExperience(), 0);
}

TEST_F(Stats, RecordsOfOlderVersionsAreTakenOver) {
    // Older records lie under the plain id, without the v3- prefix, and use other field names:
    // Item1 becomes the level and Item2 the price.
    Saver().SetData(kTestRecord, "oven", R"({"Item1":1,"Item2":800})");
    Saver().SetData(kTestRecord, "waiters",
                    R"({"amountHired":2,"capacityLevel":3,"speedLevel":1,"lastVisitedInLevel":4})");
    Saver().SetData(kTestRecord, "legs", R"({"lastVisitedInLevel":5})");
    // These three values belong to no stats record of their own in the old form. The Legs take
    // over the speed level, the Diner the experience and the tutorial step.
    DataHandler::Instance->SetData(DataType::PlayerSpeedLevel, 2);
    DataHandler::Instance->SetData(DataType::Experience, 1250);
    DataHandler::Instance->SetData(DataType::TutorialStepIndex, 4);
    Loaded<WorkerConveyorStats>("Oven");
    Loaded<HiringStats>("Waiters");
    Loaded<PlayerUpgradeStats>("Legs");
    Loaded<CommonLevelStats>("Diner");

    // The converted records are looked for after a restart, so they must have been stored under
    // the new keys by then.
    world.Restart();
    EXPECT_EQ(Saver().GetData("v3-oven"), R"({"currentUpgradeLevel":1,"currentPrice":800,"workersUnlocked":0})");
    EXPECT_EQ(Saver().GetData("v3-waiters"),
              R"({"staffHired":2,"speedUpgrades":1,"capacityUpgrades":3,"lastVisitedInLevel":4})");
    EXPECT_EQ(Saver().GetData("v3-legs"),
              R"({"speedUpgrades":2,"stackSizeUpgrades":0,"stackingSpeedUpgrades":0,"lastVisitedInLevel":5})");
    EXPECT_EQ(Saver().GetData("v3-diner"),
              R"({"firstOpen":true,"level":0,"title":"","experience":1250,)"
              R"("tutorialStepIndex":4,"idleIncomeMultiplierLevel":0,"levelUpOwed":false})");
}

TEST_F(Stats, ARecordFromBeforeAResetDoesNotComeBack) {
    Loaded<WorkerConveyorStats>("Oven").Upgrade();
    DataHandler::Instance->ResetData();
    Saver().ResetState();
    // Opening a scene and restarting both give the upgraded asset a chance to write its old level
    // back over the reset.
    world.Open("TestScene");
    world.Restart();
    EXPECT_EQ(Loaded<WorkerConveyorStats>("Oven").GetCurrentUpgradeLevel(), 0);
}

}  // namespace
}  // namespace sh
