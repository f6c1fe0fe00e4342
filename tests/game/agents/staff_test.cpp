/*
 * Runs hired workers through whole rounds of fetching and delivering, and checks where the goods
 * end up rather than the single steps. Each test adds its racks, counters, managers and workers to
 * the common diner scene, hires with `Initiate`, and lets simulated time pass. Managers hand out
 * the places to work at, and two tests question them directly without waiting for a worker. The
 * last test kills the game at many points of a money round and counts what is left.
 */
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "game/agents/diner.h"
#include "game/agents/staff/bot_money_collector.h"
#include "game/agents/staff/common_staff_manager.h"
#include "game/agents/staff/staff_area_prioritizer_manager.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/world/object_pooler.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/add_initial_items.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/player/money/floor_money.h"
#include "game/player/money/money.h"
#include "game/player/money/money_pile.h"
#include "support/test_world.h"

namespace sh {
namespace {

int Holding(TestWorld& world, std::string_view sink) {
    return world.Get<ItemSink>(sink).GetReadyItemCount();
}

// Three racks of two plates each face a sink with room for one and a larger one, so a full load
// neither comes from one rack nor fits into the first sink.
constexpr auto kPlateRound = R"(
- {name: "Rack${i}", repeat: 3, prefab: Shelf, at: [-6, 0, 6], step: [6, 0, 0], with: {item: TestPlate, count: 2}}
- {name: Small, prefab: Hatch, at: [-4, 0, -6], with: {kind: CleanPlates, room: 1}}
- {name: Large, prefab: Hatch, at: [4, 0, -6], with: {kind: CleanPlates}}
- {name: Staff, CommonStaffManager: {cleanPlateSources: [Rack0, Rack1, Rack2], cleanPlateSink: [Small, Large]}}
- {name: Filler, prefab: PlateFiller}
)";

TEST(StaffBase, ACandidateWavesOnlyIfItIsNotHiredWhileFalling) {
    for (const bool hired : {false, true}) {
        TestWorld world(Diner(kPlateRound));
        auto& worker = world.Get<StaffBase>("Filler");
        worker.Land();
        world.Play(1);
        // One second into the fall the worker is still high up, so hiring at this point really
        // happens in the air. The wave after landing then depends on `hired` alone.
        EXPECT_GT(worker.Position().y, 10);
        if (hired) worker.Initiate(false);
        world.Play(3.5);
        EXPECT_EQ(worker.Position().y, 0);
        EXPECT_EQ(worker.animator->IsInState("Wave"), !hired);
    }
}

TEST(PlateFiller, WaitsForAnOpenSinkAndTakesTheRestToTheNext) {
    TestWorld world(Diner(kPlateRound));
    // With the middle rack closed, two racks with four plates in all remain. Both sinks are closed
    // as well, so the worker has to wait with its load.
    for (const auto name : {"Rack1", "Small", "Large"}) world.Find(name).SetActive(false);
    auto& worker = world.Get<StaffBase>("Filler");
    worker.Initiate(false);
    worker.SetCapacityLevel(1);
    worker.SetSpeedLevel(2, 4);
    EXPECT_EQ(worker.agent->speed, 5);
    world.Play(20);
    EXPECT_EQ(worker.stacker->GetItemCount(), 3) << "it tops up at a second rack";

    for (const auto name : {"Small", "Large"}) world.Find(name).SetActive(true);
    world.Play(40);
    // All four plates arrive. Of the load of three, one fills the small sink and two go on to the
    // large one, which later gets the fourth plate: 1 + 3.
    EXPECT_EQ(Holding(world, "Small"), 1);
    EXPECT_EQ(Holding(world, "Large"), 3);
    // Having nothing left to carry counts as progress, so an idle worker is not taken for one that
    // is stuck.
    EXPECT_LT(worker.SecondsWithoutProgress(), 1);
}

TEST(FoodFiller, ReachesACounterThatIsWalledInAndKeepsWhatDoesNotFit) {
    // The collider covers the floor around the counter's centre, so the worker cannot walk to that
    // point and must deliver from beside it.
    TestWorld world(Diner(R"(
- {name: Oven, prefab: Shelf, at: [-6, 0, 6], with: {item: TestPizza, count: 9}}
- {name: Counter, prefab: Hatch, at: [6, 0, 0], with: {kind: Pizza, room: 3}, BoxCollider: {size: [4, 2, 4]}}
- {name: Staff, FoodFillerStaffManager: {foodSinks: [Counter], customSources: true, foodSources: [Oven]}}
- {name: Filler, prefab: FoodFiller}
)"));
    auto& worker = world.Get<StaffBase>("Filler");
    worker.Initiate(false);
    world.Play(40);
    EXPECT_EQ(Holding(world, "Counter"), 3);
    // Four of the nine pizzas have left the oven. Three fill the counter, and the fourth stays in
    // hand while the worker keeps looking for a sink with room.
    EXPECT_EQ(worker.stacker->GetItemCount(), 1);
    EXPECT_EQ(worker.Activity(), "ChooseFoodSink");
}

// Passed as the `data` of the scene. Both inputs of a stove hold five items, which is the full
// mark in the tests below.
constexpr auto kStoveStats = R"({Stove: {type: WorkerConveyorStats, saveDataId: stove,
    upgradeData: [{baseDuration: 1, sourceCapacity: 5, sinkCapacities: [5, 5]}]}})";

// The stoves stand at x = -6 and x = 6. Tomatoes come from a single bed of 20, cheese from four
// beds of 3 under one root, so no single cheese bed can fill an input of five.
constexpr auto kKitchen = R"(
- {name: "Stove${i}", repeat: 2, prefab: Stove, at: [-6, 0, 6], step: [12, 0, 0], with: {stats: Stove}}
- {name: Tomatoes, prefab: Shelf, at: [-4, 0, -6], with: {item: TestTomato, count: 20}}
- {name: Cheeses, children: [{name: Cheese, repeat: 4, prefab: Shelf, step: [2, 0, 0], with: {item: TestCheese, count: 3}}]}
- name: Staff
  CommonStaffManager: {allCookers: [Stove0, Stove1]}
  FarmStaffManager: {farmStaffManagerData: [{itemType: Tomato, farmRoots: Tomatoes}, {itemType: Cheese, farmRoots: Cheeses}]}
- {name: "Cook${i}", repeat: 3, prefab: CookerFiller, with: {useFarms: true}}
)";

TEST(CookerFiller, FillsEveryInputFromSeveralBedsOnceTheyAreOpen) {
    TestWorld world(Diner(kKitchen, kStoveStats));
    world.Step(3);
    // Closing the root closes the four beds beneath it. The cook works on without cheese for 15
    // seconds and has to notice by itself when the beds open.
    world.Find("Cheeses").SetActive(false);
    auto& cook = world.Get<StaffBase>("Cook0");
    cook.Initiate(false);
    world.Play(15);
    world.Find("Cheeses").SetActive(true);
    world.Play(150);
    for (const auto input : {"Stove0/First", "Stove0/Second", "Stove1/First", "Stove1/Second"}) {
        EXPECT_EQ(Holding(world, input), 5) << input;
    }
    EXPECT_EQ(cook.Activity(), "ChooseCooker");
}

TEST(CommonStaffManager, ReservesCookersInTurnAndPassesOverWellStockedOnes) {
    TestWorld world(Diner(kKitchen, kStoveStats));
    world.Step(3);
    auto& dispatcher = world.Get<CommonStaffManager>();
    auto& cook = world.Get<StaffBase>("Cook0");
    // Asking also reserves: the second call gets the other stove although nothing has been
    // delivered to the first.
    const auto first = dispatcher.GetNextFreeCooker(cook);
    const auto second = dispatcher.GetNextFreeCooker(cook);
    EXPECT_NE(first, second);
    EXPECT_TRUE(dispatcher.GetNextFreeCooker(cook)) << "with none free, one is shared";

    // Each input of the first stove gets three of its five places filled. Tomatoes go into the
    // cheese input too, as only the amount matters here.
    for (const auto& input : first->sinkSetups) {
        for (int i = 0; i < 3; ++i)
            input.sink->AddItem(true, world.Get<ItemSource>("Tomatoes").PickUpItem(true, 0), true);
    }
    world.Step();
    dispatcher.ReleaseCooker(first);
    // The first stove is free again but well stocked, so the second is preferred although it was
    // never released.
    EXPECT_EQ(dispatcher.GetNextFreeCooker(cook), second);

    // Switched-off stoves are not handed out, not even shared, so the caller must be ready for an
    // empty result.
    first->Owner().SetActive(false);
    second->Owner().SetActive(false);
    EXPECT_FALSE(dispatcher.GetNextFreeCooker(cook));
}

TEST(StaffAreaPrioritizer, GivesWholeRoundsOfWorkersAHomeArea) {
    TestWorld world(Diner(kKitchen + std::string(R"(
- {name: Areas, StaffAreaPrioritizerManager: {areas: [{areaCenter: Stove0, areaRadius: 12}, {areaCenter: Stove1, areaRadius: 3}]}}
)"),
                          kStoveStats));
    world.Step(3);
    // Joins the names in the order of the answer, so the comparisons below check the order as well
    // as the choice.
    const auto choicesOf = [&](std::string_view cook) {
        std::string names;
        const auto& all = world.Get<CommonStaffManager>().allCookers;
        for (const auto& cooker :
             world.Get<StaffAreaPrioritizerManager>().GetPrioritizedCookers(all, world.Get<StaffBase>(cook))) {
            names += cooker->Owner().name;
        }
        return names;
    };
    world.Get<StaffBase>("Cook0").Initiate(false);
    // One worker for two areas does not make a whole round, so nobody is bound to an area yet.
    EXPECT_EQ(choicesOf("Cook0"), "Stove0Stove1");
    world.Get<StaffBase>("Cook1").Initiate(false);
    world.Get<StaffBase>("Cook2").Initiate(false);
    // Three workers make one whole round of two: the first two get an area each, and the third
    // remains free to go anywhere. The second stove stands exactly 12 from the first, at the rim
    // of its area, and is still left out of it.
    EXPECT_EQ(choicesOf("Cook0"), "Stove0");
    EXPECT_EQ(choicesOf("Cook1"), "Stove1");
    EXPECT_EQ(choicesOf("Cook2"), "Stove0Stove1");
    world.Find("Stove1").SetActive(false);
    // A home area without an open stove binds nobody. The worker gets the full list back, with the
    // closed stove still in it.
    EXPECT_EQ(choicesOf("Cook1"), "Stove0Stove1");
}

TEST(MoneyCollector, BringsEveryPieceToThePileWhereverItLies) {
    TestWorld world(Diner(R"(
- {name: Pile, prefab: MoneyPile, with: {id: pile}}
- {name: StackedMoneyPool, prefab: MoneyPiecePool}
- {name: Corner, at: [9, 0, 9], BoxCollider: {size: [5, 2, 5]}}
- {name: Staff, MoneyCollectorManager: {moneyPile: Pile, moneyCheckLocations: [Ground, Corner]}}
- {name: Collector, prefab: MoneyCollector, at: [-6, 0, 0]}
)"));
    world.Step();
    auto& collector = world.Get<StaffBase>("Collector");
    collector.Initiate(false);
    collector.SetCapacityLevel(0);
    // Most lie where it unloads, and so are still flying when it starts to; three lie on top of the furniture.
    for (int i = 1; i <= 25; ++i) {
        const auto piece =
            Money::Spawn(world.Get<ObjectPooler>("Pool"), i > 3 ? Vec3(-2, 0.3f, 0) : Vec3(9, 0.3f, 9), false);
        piece->value = i;
        piece->receiveExperience = i % 5 == 0;
        piece->SetOnGround();
    }
    world.Play(40);
    // The values 1 to 25 add up to 325, so one missing or doubled piece would show.
    EXPECT_EQ(world.Get<MoneyPile>().GetValue(), 325);
    // Only multiples of five carry experience: 5 + 10 + 15 + 20 + 25 = 75.
    EXPECT_EQ(world.Get<MoneyPile>().GetExpValue(), 75);
    EXPECT_EQ(world.Get<BotMoneyCollector>().Pieces(), 0);
}

TEST(MoneyCollector, NoKillLosesWhatIsOnTheFloorInItsHandsOrOnItsWayToThePile) {
    TestWorld world(Diner(R"(
- {name: Pile, prefab: MoneyPile, with: {id: pile}}
- {name: StackedMoneyPool, prefab: MoneyPiecePool}
- {name: Floor, FloorMoney: {pooler: Pool}}
- {name: Staff, MoneyCollectorManager: {moneyPile: Pile, moneyCheckLocations: [Ground]}}
- {name: Collector, prefab: MoneyCollector, at: [-6, 0, 0]}
)"));
    world.Step();
    const auto hire = [&] {
        auto& collector = world.Get<StaffBase>("Collector");
        collector.Initiate(false);
        collector.SetCapacityLevel(0);
    };
    hire();
    // Lays the pieces in a grid with steps of 0.4. Piece 7, for example, gets column 2 and row 1,
    // and so lies at x = -2.2, z = -1.6.
    for (int i = 1; i <= 25; ++i) {
        const auto piece =
            Money::Spawn(world.Get<ObjectPooler>("Pool"), Vec3(-3 + 0.4f * (i % 5), 0.3f, -2 + 0.4f * (i / 5)), false);
        piece->value = i;
        piece->SetOnGround();
    }
    constexpr std::int64_t kAll = 325;
    // What a kill may not lose is what was saved.
    world.Step();
    GameHandler::SaveData();
    // Money in the worker's hands is not counted here. After a restart it has to turn up on the
    // floor or on the pile, or the sum falls short.
    const auto kept = [&] { return world.Get<MoneyPile>().GetValue() + world.Get<FloorMoney>().GetValue(); };

    // Every state that a kill leaves, at a frame or just before a rename, while it gathers the money and throws it.
    std::vector<TestWorld::SavedFiles> kills;
    bool sawItCarry = false;
    // Called at each frame and each rename, but keeps a state only if the files differ from the
    // last one kept, which keeps the number of restarts down.
    const auto noteKill = [&] {
        sawItCarry = sawItCarry || world.Get<BotMoneyCollector>().Value() > 0;
        if (kills.empty() || kills.back() != world.FilesOnDisk()) kills.push_back(world.FilesOnDisk());
    };
    WatchRenames([&](const std::filesystem::path&) { noteKill(); });
    ASSERT_TRUE(world.PlayUntil(
        [&] {
            noteKill();
            return world.Get<MoneyPile>().GetValue() == kAll;
        },
        60));
    // The watcher has to go before the restarts: a rename during one of them would add to `kills`
    // while the loop below is reading it.
    WatchRenames({});
    ASSERT_TRUE(sawItCarry);

    // Guards the test itself: at least one state must have part of the money on the pile and part
    // elsewhere, or the kills would have missed the interesting moment.
    bool keptSomeOnEach = false;
    for (std::size_t kill = 0; kill < kills.size(); ++kill) {
        world.RestartKilled(kills[kill]);
        world.Step(5);
        // Between two of the renames a throw is both in its hands and on the pile.
        EXPECT_GE(kept(), kAll) << "kill " << kill << " of " << kills.size();
        EXPECT_LE(kept(), 2 * kAll) << "kill " << kill << " of " << kills.size();
        const std::int64_t onThePile = world.Get<MoneyPile>().GetValue();
        keptSomeOnEach = keptSomeOnEach || (onThePile > 0 && onThePile < kAll);
    }
    EXPECT_TRUE(keptSomeOnEach) << "no kill came while the money was on its way";
}

}  // namespace
}  // namespace sh
