/*
 * Checks the machines from feeding to finished product, and the pads that upgrade them. Kitchen
 * builds a restaurant around a single machine and gives short access to its output, its level, the
 * player's hands and the pad. Production tests feed the sinks directly or let the player carry
 * items in, then play time until the output shows the result. Upgrade tests pay a pad, reopen or
 * restart with chosen files, and compare level, capacity and asking price. The pad and the machine
 * keep separate records, and several tests are about these two disagreeing.
 */
#include "engine/render/model.h"
#include "engine/ui/label.h"
#include "engine/ui/world_text.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/stats/machine_stats.h"
#include "game/items/locks/generic_lock.h"
#include "game/items/machines/conveyor_transformer.h"
#include "game/items/machines/upgrader.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/items/zones/tile_info_manager.h"
#include "game/player/boosts/boost_manager.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

// One row per level, starting at 0, whose price is the cost of reaching that level. Prices in the
// value form are used as they stand, so a pad on Spawner asks 100, then 500.
constexpr const char* kStats = R"(
  Spawner: {type: ConveyorSourceStats, saveDataId: spawner, upgradeData: [
    {price2: 0, itemSpawnDelay: 2, sourceCapacity: 2},
    {price2: {value: 100}, itemSpawnDelay: 1.5, sourceCapacity: 3},
    {price2: {value: 500}, itemSpawnDelay: 1, sourceCapacity: 5}]},
  Works: {type: ConveyorTransformerStats, saveDataId: works, upgradeData: [
    {price2: 0, baseDuration: 3, sourceCapacity: 2, sinkCapacities: [10, 10]},
    {price2: {value: 100}, baseDuration: 2, sourceCapacity: 4, sinkCapacities: [13, 13]}]},
  Cooks: {type: WorkerConveyorStats, saveDataId: cooks, upgradeData: [
    {price2: 0, baseDuration: 3, sourceCapacity: 3, sinkCapacities: [6, 7]},
    {price2: {value: 100}, baseDuration: 2, sourceCapacity: 4, sinkCapacities: [8, 9]}]})";

constexpr const char* kPizzaRecipe = "first: Tomato, second: Cheese, dish: Pizza";

/// A restaurant with one machine, whose standing spots are on the player's line.
struct Kitchen : TestRestaurant {
    // The doubled braces are literal ones for the scene text, so the three around the with text
    // put it inside a pair of braces. The name Machine is what the paths in the accessors below
    // rely on.
    Kitchen(std::string_view prefab, std::string_view with, std::string_view others = {})
        : TestRestaurant(
              fmt::format("{{prefab: {}, name: Machine, at: [6, 0, 1.5], with: {{{}}}}}, {}", prefab, with, others),
              kStats) {}

    // The accessors look their object up at every call and so stay valid after a reopening, when a
    // kept reference would not.
    ItemSource& Out() const { return Get<ItemSource>("Machine/Out"); }
    Stacker& Hands() const { return Get<Stacker>("Player"); }
    Upgrader& Pad() const { return Get<Upgrader>(); }
    int Level() const { return Get<Machine>("Machine").GetCurrentLevel(); }

    // Bypasses the player: items of the kind that the sink takes go straight onto it. A count of
    // zero or less adds nothing.
    void Feed(std::string_view tray, int count) const {
        auto& sink = Get<ItemSink>(tray);
        while (count-- > 0) sink.AddItem(true, Object::Instantiate(EnumName(sink.itemType))->Get<Item>());
    }
};

TEST(Machines, EachKindMakesItsProductOfWhatThePlayerBrings) {
    struct Case {
        const char* prefab;
        std::string with;
        std::vector<const char*> brought;
        ItemType product;
    };
    const Case cases[] = {
        {"IngredientSource", "item: Tomato, stats: Spawner", {}, ItemType::Tomato},
        {"GrowBed", "item: Corn, stats: Spawner", {}, ItemType::Corn},
        {"Transformer", "input: IcecreamCone, output: IceCream, stats: Works", {"IcecreamCone"}, ItemType::IceCream},
        {"Dishwasher", "stats: Works", {"DirtyCup"}, ItemType::CleanCup},
        {"Dishwasher", "stats: Works, dirty: DirtyCup, clean: CleanCup", {"DirtyPlates"}, ItemType::CleanPlates},
        {"DrinkMachine", "drink: Coffee, stats: Works", {"CleanCup"}, ItemType::Coffee},
        {"AutoCooker", fmt::format("{}, stats: Works", kPizzaRecipe), {"Tomato", "Cheese"}, ItemType::Pizza},
        {"WorkerCooker", fmt::format("{}, stats: Cooks", kPizzaRecipe), {"Tomato", "Cheese"}, ItemType::Pizza},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.prefab);
        Kitchen world(tried.prefab, tried.with);
        for (const char* kind : tried.brought) world.Hands().AddItemToStack(Object::Instantiate(kind)->Get<Item>());
        // One stop for each input. The sources that need nothing have an empty brought list, so
        // their hands are empty from the start.
        for (const auto& sink : world.Find("Machine").GetAllInChildren<ItemSink>()) {
            world.WalkTo(sink->Position());
            world.Play(2);
        }
        // Whatever was brought must have been accepted, so that the product found later comes from
        // the machine's own work.
        EXPECT_EQ(world.Hands().GetAllItemCount(), 0);

        world.WalkTo(world.Out().Position());
        EXPECT_TRUE(world.PlayUntil([&] { return world.Hands().itemStack.ContainsType(tried.product, false); }));
    }
}

TEST(ConveyorTransformer, HoldsItsProductWhileTheOutputIsFullAndGivesTheNewestFirst) {
    Kitchen world("Transformer", "input: IcecreamCone, output: IceCream, stats: Works");
    world.Feed("In", 5);
    ASSERT_TRUE(world.PlayUntil([&] { return world.Out().CanPickUp(); }));
    const Ref<Item> first = world.Out().PeekItem(ItemStack::kBottom);
    world.Play(20);
    // Level 0 of Works has room for 2 products. Of the 5 cones fed in, 2 are done, 1 is held
    // inside the machine and 2 still wait in the tray.
    EXPECT_EQ(world.Out().GetAllItemCount(), 2);
    EXPECT_EQ(world.Get<ItemSink>("In").GetReadyItemCount(), 2);

    // The bottom item is asked for, yet the output gives the newest one, not the first that was
    // made.
    EXPECT_NE(world.Out().PickUpItem(true, ItemStack::kBottom), first);
    world.Step(2);
    // The product held back moves into the freed place at once, which brings the output to 2
    // again.
    EXPECT_EQ(world.Out().GetAllItemCount(), 2);
}

TEST(ConveyorTransformer, ABoostShortensTheWorkButNotTheRing) {
    Kitchen world("AutoCooker", fmt::format("{}, stats: Works", kPizzaRecipe));
    BoostManager::Instance->ActivateBoost(BoostType::Machines);
    const float boost = BoostManager::Instance->GetBoostValue(BoostType::Machines);
    // Noted before the work starts, as the shell is scaled while the machine runs and must come
    // back to this size.
    const Vec3 restScale = world.Find("Shell").LocalScale();
    world.Feed("In0", 2);
    world.Feed("In1", 2);

    float fullest = 0;
    ASSERT_TRUE(world.PlayUntil([&] {
        fullest = std::max(fullest, world.Get<Model>("Ring").value);
        return world.Out().GetReadyCount() == 2;
    }));
    ASSERT_GT(boost, 1);
    // The ring goes by the unboosted time. With a boost of 2, for instance, the work would end
    // when the ring is half full.
    EXPECT_NEAR(fullest, 1 / boost, 0.03);
    world.Play(3);
    EXPECT_LT(Distance(world.Find("Shell").LocalScale(), restScale), 1e-3f);
}

TEST(DrinkFiller, KeepsHalfItsCapacityOfCupsInPlay) {
    Kitchen world("DrinkMachine", "drink: Coffee, stats: Works, cups: 3");
    const auto& cups = world.Get<ItemSink>("In");
    EXPECT_EQ(cups.GetReadyItemCount(), 5);
    world.Get<Machine>().Upgrade(false);
    world.Get<Machine>().Upgrade(true);
    // Half of the 13 that the second row allows is 6.5, rounded down to 6; before the upgrade it
    // was half of 10.
    EXPECT_EQ(cups.GetReadyItemCount(), 6);
}

TEST(GrowSource, RegrowsEachPlantInItsPlaceOnItsOwnTimer) {
    Kitchen world("GrowBed", "item: Corn, stats: Spawner, plants: 2");
    // With a delay of 2 s this plant is due at 2 s, and the one picked a second later at 3 s. The
    // checks fall at 2.5 s, when one is back, and at 3.5 s, when both are.
    const Vec3 firstPlace = world.Out().PickUpItem(true, ItemStack::kBottom)->Position();
    world.Play(1);
    world.Out().PickUpItem(true, ItemStack::kBottom);
    world.Play(1.5);
    ASSERT_EQ(world.Out().GetReadyCount(), 1);
    EXPECT_EQ(world.Out().PeekItem(0)->Position(), firstPlace);
    world.Play(1);
    EXPECT_EQ(world.Out().GetReadyCount(), 2);
}

TEST(WorkerConveyor, AHiredCookWorksBesideTheFirstAndTheOutputNeverOverflows) {
    Kitchen world("WorkerCooker", fmt::format("{}, stats: Cooks", kPizzaRecipe),
                  "{prefab: PlainLock, name: Hire, with: {reveals: [Machine/Cook1]}}");
    const auto dishesOfTwoSets = [&] {
        world.Feed("In0", 2);
        world.Feed("In1", 2);
        world.Play(6);
        return world.Out().GetAllItemCount();
    };
    // A single cook finishes one of the two sets within the 6 s.
    EXPECT_EQ(dishesOfTwoSets(), 1);
    world.Get<GenericLock>("Hire").Unlock(false);
    // Leaves time for the new cook to appear and for the set left over from the first call to be
    // finished, before the output is emptied.
    world.Play(5);
    while (world.Out().CanPickUp()) world.Out().PickUpItem(true, ItemStack::kTop)->Owner().Destroy();
    EXPECT_EQ(dishesOfTwoSets(), 2);
    // Two more dishes would make 4, but the first row of Cooks allows 3.
    EXPECT_EQ(dishesOfTwoSets(), 3);
    // The count includes the cook who was there from the start.
    EXPECT_EQ(world.Get<WorkerConveyor>().stats->GetWorkerCount(), 2);
}

TEST(Upgrader, ThePlayerPaysAMachineUpOverTwoSessionsAndItsCardFollows) {
    Kitchen world("WorkerCooker", fmt::format("{}, stats: Cooks, upgradeAt: [-3, 0, -5]", kPizzaRecipe));
    const auto card = [](std::string_view row, std::string_view label) {
        return TileInfoManager::Instance->Get<WorldDocument>()->Root()->Require(row)->Require<Label>(label);
    };
    world.SetCash(75);
    world.WalkTo(world.Pad().Position());
    world.Play(4);
    // The card compares the present level with the next: 2 s is the next row's duration, and 7 the
    // present capacity of the second tray.
    EXPECT_EQ(card("UpgradeRoot", "TimeTo")->Text(), "2.0s");
    EXPECT_EQ(card("CustomRow3", "From")->Text(), "7");

    world.Reopen();
    // 75 of the 100 was paid before the reopening.
    EXPECT_EQ(world.Pad().text->Text(), "25");
    EXPECT_FLOAT_EQ(world.Pad().dropAreaRenderer->value, 0.75f);
    world.SetCash(40);
    world.WalkTo(world.Pad().Position());
    world.Play(5);
    // The pad takes the missing 25 out of 40. Cooks has no third row, so it then shows MAX.
    EXPECT_EQ(world.Cash(), 15);
    EXPECT_EQ(world.Pad().text->Text(), "MAX");
    EXPECT_EQ(world.Get<ItemSink>("In1").maxCapacity, 9);
    // Levels count from 0 in the code but from 1 on the card.
    EXPECT_EQ(card("", "Title")->Text(), "Level 2");
    EXPECT_FALSE(card("CustomRow3", "To")->Parent()->IsDisplayed());

    const auto& panel = world.Get<WorldDocument>("InfoCard");
    EXPECT_TRUE(panel.IsEnabled());
    world.WalkTo({-2, 0, -3});
    world.Play(0.5);
    EXPECT_FALSE(panel.IsEnabled());
}

TEST(Upgrader, ItsCardComesUpForAPlayerWhoStopsOnThePadNotForOneWhoRunsAcross) {
    Kitchen world("IngredientSource", "item: Tomato, stats: Spawner, upgradeAt: [-4, 0, -3]");
    const Vec3 pad = world.Pad().Position();
    const auto& card = world.Get<WorldDocument>("InfoCard");
    world.WalkTo(pad + Vec3(3, 0, 0));
    // The straight way from the last spot leads right over the pad and ends 1.8 beyond its middle.
    // The half second after it would reveal a card that comes up late.
    world.WalkTo(pad - Vec3(1.8f, 0, 0));
    world.Play(0.5);
    EXPECT_FALSE(card.IsEnabled()) << "the card came up in passing";
    world.WalkTo(pad);
    world.Play(0.5);
    EXPECT_TRUE(card.IsEnabled());
}

TEST(Upgrader, AnUpgradePaidForSurvivesQuittingDuringTheWaitAndComesOnlyOnce) {
    Kitchen world("IngredientSource", "item: Tomato, stats: Spawner, upgradeAt: [4, 0, 0]");
    int reports = 0;
    world.Pad().AddTutorialEventListener([&] { ++reports; });
    world.Pad().Pay(100);
    // The price is already covered, so this payment during the wait must not start a second
    // upgrade or count toward one.
    world.Pad().Pay(1);
    world.Play(0.5);
    EXPECT_EQ(world.Level(), 0);
    // A save in the middle of the wait, as when the game is left. The upgrade must neither be lost
    // nor arrive twice, so level and reports are checked again afterwards.
    Hub::emit<HubEvent::SaveData>();
    EXPECT_EQ(reports, 1);
    world.Play(2);
    EXPECT_EQ(world.Level(), 1);
    EXPECT_EQ(reports, 1);

    world.Pad().Pay(500);
    // Reopened with no time to play the wait out: the level that was paid for must be there all
    // the same.
    world.Reopen();
    EXPECT_EQ(world.Level(), 2);
}

TEST(Upgrader, StoresEachPaymentAndTheNewPriceAtOnceAndIgnoresAnUnreadableOne) {
    Kitchen world("IngredientSource", "item: Tomato, stats: Spawner, upgradeAt: [4, 0, 0]");
    world.Pad().Pay(90);
    // No save was asked for, so Pay() itself has stored the remainder, together with the level
    // that it counts toward.
    EXPECT_EQ(GameSaver::Instance->GetData("spawner-upgr"), R"({"left":10,"forLevel":1})");
    world.Pad().Pay(10);
    world.Play(1.2);
    EXPECT_EQ(GameSaver::Instance->GetData("spawner-upgr"), R"({"left":500,"forLevel":2})");

    world.Restart(0, [&] { WriteFileAtomically(world.DataFolder() / "gs-spawner-upgr.json", "4x"); });
    world.Step();
    // The damaged text starts with a digit but must not be read as 4. The pad falls back on the
    // full price of the next level.
    EXPECT_EQ(world.Pad().GetCurrentPrice(), 500);
}

TEST(Upgrader, ARemainderCountsOnlyTowardTheLevelThatItWasPaidFor) {
    // What the disk may hold after a kill between the machine's write and the pad's, in either order.
    struct Case {
        const char* what;
        int levelOnDisk;
        const char* padOnDisk;
        int level;
        std::int64_t asked;
    };
    // A remainder counts when it is meant for the level after the machine's own; one for a level
    // already reached is dropped, so the full 500 is asked. A pad one level ahead lifts the
    // machine from 0 to 1, while one two levels ahead is ignored and 100 is asked.
    const Case cases[] = {
        {"an older save's plain remainder", 1, "10", 1, 10},
        {"a remainder toward the next level", 1, R"({"left":10,"forLevel":2})", 1, 10},
        {"the remainder of a level reached since", 1, R"({"left":10,"forLevel":1})", 1, 500},
        {"the pad's record of a level whose own write was lost", 0, R"({"left":500,"forLevel":2})", 1, 500},
        {"a part payment toward it", 0, R"({"left":200,"forLevel":2})", 1, 200},
        {"a record further ahead than a kill leaves it", 0, R"({"left":200,"forLevel":3})", 0, 100},
    };
    constexpr std::array kCapacities{2, 3, 5};
    // The cost of the next level, indexed by the present one, with 0 at the top. The machine's
    // record below says 0 throughout, so the price cannot have come from there.
    constexpr std::array<std::int64_t, 3> kPrices{100, 500, 0};
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.what);
        Kitchen world("IngredientSource", "item: Tomato, stats: Spawner, upgradeAt: [4, 0, 0]");
        world.Restart(0, [&] {
            WriteFileAtomically(world.DataFolder() / "gs-v3-spawner.json",
                                fmt::format(R"({{"currentUpgradeLevel":{},"currentPrice":0}})", tried.levelOnDisk));
            WriteFileAtomically(world.DataFolder() / "gs-spawner-upgr.json", tried.padOnDisk);
        });
        world.Step();
        EXPECT_EQ(world.Level(), tried.level);
        // Shows that the level reached the machine itself and not just its stats.
        EXPECT_EQ(world.Out().maxItems, kCapacities.at(tried.level));
        EXPECT_EQ(world.Pad().GetCurrentPrice(), tried.asked);
        EXPECT_EQ(world.Pad().GetOriginalPrice(), kPrices.at(tried.level));
    }
}

/// What the player has made of the 100 that they start with: cash, the machine's levels and what is paid towards the
/// next one.
std::int64_t Worth(const Kitchen& world) {
    // Totals, not single prices: level 2 took 100 and then 500.
    constexpr std::array<std::int64_t, 3> kLevelsCost{0, 100, 600};
    const Upgrader& pad = world.Pad();
    // With 70 in cash and 30 paid at level 0 this gives 70 + 0 + 100 - 70 = 100, so money keeps
    // its worth wherever it lies.
    return Kitchen::Cash() + kLevelsCost.at(world.Level()) + pad.GetOriginalPrice() - pad.GetCurrentPrice();
}

TEST(Upgrader, AKillAtAnyWriteOfTheLastPaymentKeepsTheMoneyAndCountsNoneOfItTowardTheNextLevel) {
    // The wallet is written while the last instalments are on their way to the pad: by a save, as for a pause or an
    // advert, some frames after the wallet was emptied, or by the periodic pass 4 s after the start, the player having
    // stepped on a moment before.
    struct Case {
        double stepOnAt = 1;
        std::optional<int> saveAfter;  ///< Frames.
    };
    for (const Case& test : {Case{.saveAfter = 4}, Case{.stepOnAt = 3.5}}) {
        SCOPED_TRACE(test.saveAfter ? fmt::format("saved {} frames after", *test.saveAfter)
                                    : fmt::format("stepped on at {} s", test.stepOnAt));
        Kitchen world("IngredientSource", "item: Tomato, stats: Spawner, upgradeAt: [4, 0, 0]");
        world.SetCash(100);
        // Puts the 100 on disk first, so that even the earliest kill restarts with the full
        // amount.
        GameHandler::SaveData();
        ASSERT_TRUE(world.PlayUntil([&] { return Time::Now() >= test.stepOnAt; }));

        // Every state that a kill leaves, at a frame or just before a rename.
        std::vector<TestWorld::SavedFiles> kills;
        // A state equal to the last one noted is skipped, which keeps down the number of restarts
        // at the end.
        const auto noteKill = [&] {
            if (kills.empty() || kills.back() != world.FilesOnDisk()) kills.push_back(world.FilesOnDisk());
        };
        // Set by the frame loop and read by the watcher, so a write of the wallet is recognised as
        // falling within the critical moment.
        bool inFlight = false;
        bool writtenInFlight = false;
        WatchRenames([&](const std::filesystem::path& file) {
            noteKill();
            writtenInFlight |= inFlight && file.filename() == "dataLong1.dat";
        });
        // Placed on the pad without walking, so that the payment starts at a known time.
        world.Find("Player").SetPosition(world.Pad().Position());
        for (int frame = 0, emptyFor = 0; frame < 5 / TestWorld::kStep; ++frame) {
            // The wallet is empty, but the pad has not received everything and the level has not
            // risen: the money is on its way between them.
            inFlight = world.Cash() == 0 && world.Pad().GetCurrentPrice() > 0 && world.Level() == 0;
            // With no saveAfter the comparison is false at every frame, and the case relies on the
            // periodic pass. With 4 the save falls in the fifth frame in flight.
            if (inFlight && emptyFor++ == test.saveAfter) GameHandler::SaveData();
            noteKill();
            world.Step();
        }
        // Has to come before the restarts, which rename files too and would add to the list being
        // walked through.
        WatchRenames({});
        ASSERT_EQ(world.Level(), 1);
        EXPECT_TRUE(writtenInFlight) << "the wallet was not written at the moment that this case is for";
        for (std::size_t kill = 0; kill < kills.size(); ++kill) {
            world.RestartKilled(kills[kill]);
            world.Step(2);
            // A kill may leave the player with more than they had, but never with less.
            EXPECT_GE(Worth(world), 100) << "kill " << kill << " of " << kills.size();
            // Nothing was ever paid toward the second level.
            if (world.Level() == 1) {
                EXPECT_EQ(world.Pad().GetCurrentPrice(), world.Pad().GetOriginalPrice())
                    << "kill " << kill << " of " << kills.size();
            }
        }
    }
}

TEST(Upgrader, FurtherMachinesGetEveryLevelAndTheStatsRiseOnce) {
    Kitchen world("IngredientSource", "item: Tomato, stats: Spawner", R"(
      {prefab: IngredientSource, name: Twin, at: [9, 0, 1.5], with: {item: Cheese, stats: Spawner}},
      {prefab: UpgradePad, name: Shared, at: [0, 0, 9], with: {machine: Machine, others: [Ground, Twin], picture: Tomato}})");
    // Both sources share the Spawner stats. If each of them raised the level, one payment would
    // jump from capacity 2 to 5 and skip the 3 expected first.
    for (const int capacity : {3, 5}) {
        world.Pad().Pay(world.Pad().GetCurrentPrice());
        // Longer than the wait between the payment and the upgrade.
        world.Play(1.2);
        EXPECT_EQ(world.Out().maxItems, capacity);
        EXPECT_EQ(world.Get<ItemSource>("Twin").maxItems, capacity);
    }
}

}  // namespace
}  // namespace sh
