/*
 * Covers the cantina from both sides: customers who take a plate, eat and leave a dirty seat, and
 * the server who carries food, clears seats and feeds the stove. Each test builds its own small
 * room or kitchen from text, lets game time run, and then counts what lies where. DiningRoomWith
 * serves the customer tests, while kKitchen and kStats serve those of the server.
 */
#include "game/agents/diner.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/items/zones/bot_location.h"
#include "game/restaurants/mexican/baklava_server.h"
#include "game/restaurants/mexican/mexican_customer_manager.h"
#include "game/restaurants/mexican/mexican_staff_manager.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

// The results fit 2 seconds plus the first argument times the whole part of the second, divided by
// 3000. 600 * 30 / 3000 is 6, which gives 8, and 0.5 counts as 0, which leaves the bare 2.
TEST(MexicanCustomer, EatsForAsLongAsItsMealIsLarge) {
    EXPECT_FLOAT_EQ(MexicanEatingSeconds(600, 30.9), 8);
    EXPECT_FLOAT_EQ(MexicanEatingSeconds(6000, 30), 62);
    EXPECT_FLOAT_EQ(MexicanEatingSeconds(600, 0.5), 2);
}

// Doubled braces come out of fmt::format as single ones, and the two plain pairs take the plates
// and then the tacos. The room seats two, one at the table and one at the bar table.
std::string DiningRoomWith(int plates, int tacos) {
    return fmt::format(R"(
        {{prefab: Counter, name: Plates, at: [-6, 0, 9], with: {{item: CleanPlates, stock: {}}}}},
        {{prefab: Counter, name: Tacos, at: [-2, 0, 9], with: {{item: Taco, capacity: 16, stock: {}}}}},
        {{prefab: Table, at: [6, 0, 6]}},
        {{prefab: BarTable, at: [6, 0, -6]}},
        {{prefab: LobbyLine, name: Lobby, at: [-8, 0, 0], turn: 180}},
        {{name: Customers, MexicanCustomerManager: {{
            customerPrefab: "prefab:CantinaCustomer", spawnLocation: Lobby, leaveLocation: Lobby, moneyPooler: MoneyPool,
            lobbyLineManager: Lobby, platesLineManager: Plates/Line, foodLines: [Tacos/Line]}}}})",
                       plates, tacos);
}

TEST(MexicanCustomer, TakesASecondServingOnlyFromACounterOfFourteen) {
    // Both cases end at 12: from 14 the customer takes two, from 13 just one. The single plate
    // lets in a single customer, so no one else touches the counter.
    for (const auto [tacos, left] : {std::pair{14, 12}, std::pair{13, 12}}) {
        TestRestaurant world(DiningRoomWith(1, tacos));
        world.Play(40);
        const auto& room = world.Get<MexicanCustomerManager>();
        EXPECT_EQ(room.CustomersServed(), 1);
        EXPECT_EQ(world.Get<ItemSource>("Tacos").GetAllItemCount(), left) << "of " << tacos;
        EXPECT_EQ(room.GetSpaceInRestaurant(), 1) << "the seat stays taken until it is cleared";
        EXPECT_EQ(room.GetFreeBarTableAmount(), 0);
    }
}

TEST(MexicanCustomerManager, FillsTheRoomOnlyWhilePlatesLast) {
    // The smaller of plates and seats decides: 5 plates fill both seats, 1 plate lets in one
    // customer, and 0 none. There are no tacos, so no meal can end and free a seat within the two
    // seconds.
    for (const auto [plates, inside] : {std::pair{5, 2}, std::pair{1, 1}, std::pair{0, 0}}) {
        TestRestaurant world(DiningRoomWith(plates, 0));
        world.SetLevel(2);
        world.Restart();
        world.Play(2);
        EXPECT_EQ(world.Get<MexicanCustomerManager>().GetUnreservedCustomersInRestaurant(), inside) << plates;
    }
}

// The stove's two sink capacities, 3 and 5, are the counts that the rotation test expects in
// Cooker/First and Cooker/Second.
constexpr auto kStats = R"({
    Stove: {type: WorkerConveyorStats, saveDataId: stove,
            upgradeData: [{baseDuration: 1, sourceCapacity: 5, sinkCapacities: [3, 5]}]},
    Tomatoes: {type: ConveyorSourceStats, saveDataId: tomatoes, upgradeData: [{itemSpawnDelay: 1, sourceCapacity: 4}]},
    Cheeses: {type: ConveyorSourceStats, saveDataId: cheeses, upgradeData: [{itemSpawnDelay: 1, sourceCapacity: 4}]}})";

// The stove has no cook, so what is brought to it stays there.
constexpr auto kKitchen = R"(
- {name: Cooker, prefab: Stove, at: [0, 0, 6], with: {stats: Stove}}
- {name: Tomatoes, prefab: IngredientSource, at: [-8, 0, 6], with: {item: Tomato, stats: Tomatoes}}
- {name: Cheeses, prefab: IngredientSource, at: [8, 0, 6], with: {item: Cheese, stats: Cheeses}}
- {name: Counter, prefab: Hatch, at: [0, 0, -4], with: {kind: Pizza}}
- {name: Bin, prefab: CantinaBin, at: [8, 0, 0]}
- {name: Tables, children: [{name: "Seat${i}", repeat: 11, prefab: Seat, at: [-13, 0, -10], step: [2.6, 0, 0]}]}
- name: Staff
  DrinkStaffManager: {drinkTableSourceRoot: Tables}
  MexicanStaffManager: {incredientsSources: [Tomatoes, Cheeses], baklavaCooker: Cooker, baklavaSink: Counter, thrashBin: Bin}
- {name: Server, prefab: NachoServer}
)";

TEST(BaklavaServer, ServesClearsAndFeedsInRotation) {
    using State = BaklavaServerState;
    TestWorld world(Diner(kKitchen, kStats));
    world.Play(1);
    auto& output = world.Get<ItemSource>("Cooker/Out");
    auto& lastSeat = world.Get<ItemSource>("Seat10");
    for (int i = 0; i < 3; ++i) output.SpawnItem();
    // The leftover lies at the last of the eleven seats, so the server has to look past ten clean
    // ones to find it.
    lastSeat.Get<BotLocation>()->Reserve();
    lastSeat.SpawnItem();
    world.Play(1);

    auto& server = world.Get<BaklavaServer>();
    server.Initiate(false);
    std::vector<State> jobs;
    // A job is noted at the step where the state leaves ChooseTask. The exchange stands first in
    // the condition so that it runs on each step and keeps the last state up to date.
    for (State last = server.GetState(); Time::Now() < 90; world.Step()) {
        const State now = server.GetState();
        if (std::exchange(last, now) == State::ChooseTask && now != State::ChooseTask) jobs.push_back(now);
    }

    // One job brings the three dishes to the counter, one clears the seat, and two fill the stove.
    // After that nothing is left to do, so no fifth job may follow.
    EXPECT_EQ(jobs, (std::vector{State::GoToFoodSource, State::ChooseTableSource, State::GoToIncredients,
                                 State::GoToIncredients}));
    EXPECT_EQ(world.Get<ItemSink>("Counter").GetReadyItemCount(), 3);
    EXPECT_FALSE(lastSeat.Get<BotLocation>()->IsReserved());
    EXPECT_EQ(world.Get<ItemSink>("Cooker/First").GetReadyItemCount(), 3);
    EXPECT_EQ(world.Get<ItemSink>("Cooker/Second").GetReadyItemCount(), 5);
    EXPECT_EQ(server.stacker->GetAllItemCount(), 0);
}

TEST(BaklavaServer, KeepsAskingForAnIngredientThatHasNoSource) {
    TestWorld world(Diner(kKitchen, kStats));
    auto& sources = world.Get<MexicanStaffManager>().incredientsSources;
    // Empties the manager's own list and keeps a copy, so that the server finds no source at all.
    const auto all = std::exchange(sources, {});
    world.Get<BaklavaServer>().Initiate(false);
    world.Play(10);
    EXPECT_EQ(world.Get<BaklavaServer>().GetState(), BaklavaServerState::GoToIncredients);

    // The server is not initiated again: it must notice by itself that the sources are back.
    sources = all;
    world.Play(30);
    EXPECT_GT(world.Get<ItemSink>("Cooker/Second").GetReadyItemCount(), 0);
}

}  // namespace
}  // namespace sh
