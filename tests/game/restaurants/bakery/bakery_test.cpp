/*
 * Plays bakery guests and staff through whole rounds of their work and checks the states they pass
 * through and where the items end up. Small shops are described as text: counters, lines, machines
 * and a manager or staff member that links them by name. Most tests compare end counts, which show
 * that nothing was lost, doubled or left waiting; the last one plays the real Bakery scene.
 */
#include "game/agents/customers/line_manager.h"
#include "game/agents/diner.h"
#include "game/items/stacks/add_initial_items.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/restaurants/bakery/bakery_coffee_filler.h"
#include "game/restaurants/bakery/bakery_customer_manager.h"
#include "game/restaurants/bakery/bakery_icecream_server.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

/// The states, out of `ofInterest`, that somebody enters within the time, in order.
template <class Who, class State = typename Who::State>
std::vector<State> Watch(TestWorld& world, Ref<Who> who, const std::vector<State>& ofInterest, double seconds) {
    std::vector<State> seen;
    // The state at the start is not reported, as only changes are.
    State last = who->GetState();
    // The Ref turns false when its object is destroyed, so a guest that goes home ends the loop
    // early. It is tested before each reading, because the object may vanish during Play.
    for (const double end = Time::Now() + seconds; who && Time::Now() < end; world.Play(0.05)) {
        const State now = who->GetState();
        // The last state is updated even when it is of no interest. GetFood twice in the result
        // therefore means that another state was seen in between. A state that begins and ends
        // within one 0.05 second step can go unnoticed.
        if (std::exchange(last, now) != now && std::ranges::count(ofInterest, now) > 0) seen.push_back(now);
    }
    return seen;
}

// One guest, one seat, one coffee and one ice cream, so each count at the end can be traced to a
// single visit. The pastry counters start empty and are stocked by each case.
constexpr auto kShop = R"(
- {name: Coffees, prefab: Counter, at: [-8, 0, 6], with: {item: Coffee, stock: 1}}
- {name: Croissants, prefab: Counter, at: [-4, 0, 6], with: {item: Croissant}}
- {name: Donuts, prefab: Counter, at: [0, 0, 6], with: {item: Donut}}
- {name: Ices, prefab: Counter, at: [4, 0, 6], with: {item: IceCream, stock: 1}}
- {name: Table, prefab: Table, at: [0, 0, -4], with: {seats: 1, leftovers: DirtyCup}}
- {name: Lobby, prefab: LobbyLine, at: [-10, 0, -6], turn: 180}
- {name: Street, at: [-10, 0, -10]}
- name: Customers
  BakeryCustomerManager:
    {customerPrefab: "prefab:BakeryGuest", spawnLocation: Street, leaveLocation: Street, spawnOffsetRadius: 0,
     initialCustomers: 1, moneyPooler: Pool, lobbyLineManager: Lobby, coffeeLineManager: Coffees/Line,
     foodLines: [Croissants/Line, Donuts/Line], icecreamLine: Ices/Line}
)";

TEST(BakeryCustomer, TakesOnlyPastriesThatAreThereAndPaysAgainForIceCream) {
    using enum BakeryCustomerState;
    struct Case {
        int croissants, donuts;
        bool iceCream;
        std::vector<BakeryCustomerState> route;
    };
    // The routes leave out states that Watch is not asked about. In the second case the guest pays
    // twice, once after the meal and once for the ice cream.
    const std::vector<Case> cases{
        {0, 0, false, {GetCoffee, DrinkAndEat, Pay}},
        {3, 3, true, {GetCoffee, GetFood, GetFood, DrinkAndEat, Pay, GetIcecream, Pay}},
        {0, 1, false, {GetCoffee, GetFood, DrinkAndEat, Pay}},
        // A counter that is passed over leaves room for a second helping at the next.
        {0, 3, false, {GetCoffee, GetFood, GetFood, DrinkAndEat, Pay}},
    };
    for (const Case& visit : cases) {
        TestWorld world(Diner(kShop));
        world.Get<AddInitialItems>("Croissants").AddItemsNow(visit.croissants);
        world.Get<AddInitialItems>("Donuts").AddItemsNow(visit.donuts);
        // With the counter hidden the guest must leave after its first payment, though an ice
        // cream is in stock there.
        world.Find("Ices").SetActive(visit.iceCream);
        const auto& customers = world.Get<BakeryCustomerManager>().Customers();
        ASSERT_TRUE(world.PlayUntil([&] { return !customers.empty(); }, 10));
        const auto customer = customers.front().As<BakeryCustomer>();

        EXPECT_EQ(Watch(world, customer, {GetCoffee, GetFood, DrinkAndEat, Pay, GetIcecream}, 70), visit.route);
        EXPECT_FALSE(customer) << "it has gone home";
        EXPECT_EQ(world.Get<ItemSource>("Seat0").GetReadyCount(), 1) << "one cup is left, whatever was eaten";
        // A place still held in a line after the guest has gone would block that line for those
        // who come later.
        for (const auto line : {"Coffees/Line", "Croissants/Line", "Donuts/Line", "Ices/Line"}) {
            EXPECT_EQ(world.Get<LineManager>(line).GetWaitingCount(), 0) << line;
        }
    }
}

TEST(BakeryCustomerManager, ThoseWhoAreInsideAtOpeningHoldOnePlaceEachInTheCoffeeLine) {
    TestRestaurant world(R"(
        {name: Coffees, prefab: Counter, at: [0, 0, 8], with: {item: Coffee}},
        {name: Lobby, prefab: LobbyLine, at: [-8, 0, 0]},
        {name: Customers, BakeryCustomerManager: {customerPrefab: "prefab:BakeryGuest", spawnLocation: Lobby,
         leaveLocation: Lobby, moneyPooler: MoneyPool, lobbyLineManager: Lobby, coffeeLineManager: Coffees/Line}})");
    // At the first level nobody is inside at opening, so the line is empty after three seconds.
    world.Play(3);
    EXPECT_EQ(world.Get<LineManager>("Coffees/Line").GetWaitingCount(), 0);

    world.SetLevel(2);
    // The guests inside are placed when the restaurant opens, so the new level shows after a
    // reopening. The counter is given no stock, so that those in line stay there. A guest that
    // took two places would make the count 4.
    world.Reopen();
    world.Play(3);
    EXPECT_EQ(world.Get<LineManager>("Coffees/Line").GetWaitingCount(), 2);
}

// Four clean cups go from the rack to the intake and five coffees from the machine to the counter,
// all by one barista. The cup route hangs on CommonStaffManager and the coffee route on
// BakeryStaffManager.
constexpr auto kCoffeeCorner = R"(
- {name: Rack, prefab: Shelf, at: [-6, 0, 6], with: {item: CleanCup, count: 4}}
- {name: Machine, prefab: Shelf, at: [0, 0, 6], with: {item: Coffee, count: 5}}
- {name: Intake, prefab: Hatch, at: [6, 0, 6], with: {kind: CleanCup}}
- {name: Counter, prefab: Hatch, at: [0, 0, -6], with: {kind: Coffee}}
- name: Staff
  CommonStaffManager: {cleanPlateSources: [Rack], cleanPlateSink: [Intake]}
  BakeryStaffManager: {coffeeSources: [Machine], coffeeSink: Counter}
- {name: Barista, prefab: BakeryBarista}
)";

TEST(BakeryCoffeeFiller, TakesTurnsAtCoffeeAndCups) {
    using enum BakeryCoffeeFillerState;
    TestWorld world(Diner(kCoffeeCorner));
    // Watch takes a Ref, because it has to notice when the one it follows is gone.
    const Ref barista(&world.Get<BakeryCoffeeFiller>());
    world.Play(0.5);
    barista->Initiate(false);
    EXPECT_EQ(Watch(world, barista, {DropCoffee, DropCups}, 60),
              (std::vector{DropCoffee, DropCups, DropCoffee, DropCups, DropCoffee}));
    EXPECT_EQ(world.Get<ItemSink>("Counter").GetReadyItemCount(), 5);
    EXPECT_EQ(world.Get<ItemSink>("Intake").GetReadyItemCount(), 4);
}

TEST(BakeryCoffeeFiller, WaitsWhileItsStationsAreLocked) {
    TestWorld world(Diner(kCoffeeCorner));
    // The counter stays open, but with the machine locked there is no coffee to bring to it.
    for (const auto name : {"Rack", "Machine", "Intake"}) world.Find(name).SetActive(false);
    auto& barista = world.Get<BakeryCoffeeFiller>();
    barista.Initiate(false);
    world.Play(5);
    world.Find("Rack").SetActive(true);
    world.Play(15);
    // With the rack open and the intake locked it picks up two cups, its full load, and keeps them
    // in its hands.
    EXPECT_EQ(barista.stacker->GetItemCount(), 2);
    // Waiting for a locked station must not count as being stuck.
    EXPECT_LT(barista.SecondsWithoutProgress(), 1);

    world.Find("Intake").SetActive(true);
    world.Play(30);
    // The two cups in hand and the two left on the rack all arrive, while the machine stays locked
    // to the end.
    EXPECT_EQ(world.Get<ItemSink>("Intake").GetReadyItemCount(), 4);
}

// Cones come from one supply, pass through either of two makers, 12 apart, and end on a counter
// with room for three ice creams.
constexpr auto kParlour = R"(
- {name: Cones, prefab: BakerySupply, at: [0, 0, 8], with: {item: IcecreamCone, model: waffle_press, color: mint, upgradeAt: false}}
- {name: "Maker${i}", repeat: 2, prefab: Transformer, at: [-6, 0, 8], step: [12, 0, 0],
   with: {input: IcecreamCone, output: IceCream, stats: Small}}
- {name: Counter, prefab: Hatch, at: [0, 0, -4], with: {kind: IceCream, room: 3}}
- name: Staff
  CommonStaffManager: {incredientsSources: [Cones]}
  BakeryStaffManager: {icecreamCookers: [Maker0, Maker1], icecreamSink: Counter}
- {name: Scooper, prefab: BakeryScooper}
)";
// Each maker takes one cone on its tray and holds up to four finished ice creams. The single place
// is what makes carrying too many cones visible.
constexpr auto kRoomForOneCone = R"({Small: {type: ConveyorTransformerStats, saveDataId: small,
  upgradeData: [{baseDuration: 1, sourceCapacity: 4, sinkCapacities: [1]}]}})";

TEST(BakeryIcecreamServer, FetchesOnlyTheConesThatFitAndOutlastsLockedMakersAndAFullCounter) {
    using enum BakeryIcecreamServerState;
    TestWorld world(Diner(kParlour, kRoomForOneCone));
    // With one maker left, it is certain which tray limits the load.
    world.Find("Maker1").SetActive(false);
    auto& scooper = world.Get<BakeryIcecreamServer>();
    scooper.Initiate(false);
    const auto playUntil = [&](BakeryIcecreamServerState state) {
        return world.PlayUntil([&] { return scooper.GetState() == state; }, 30);
    };
    ASSERT_TRUE(playUntil(GoToCookerSink));
    // One cone, since the only open maker has room for one.
    EXPECT_EQ(scooper.stacker->GetAllItemCount(), 1);

    ASSERT_TRUE(playUntil(ChooseIcecreamSource));
    world.Find("Maker0").SetActive(false);
    world.Play(5);
    // The maker is locked after its cone went in, so there is no source to choose and the scooper
    // must hold this state instead of failing.
    EXPECT_EQ(scooper.GetState(), ChooseIcecreamSource);

    world.Find("Maker0").SetActive(true);
    // An ice cream ready at the maker lets the work start again at once.
    world.Get<AddInitialItems>("Maker0/Out").AddItemsNow(1);
    world.Play(90);
    EXPECT_EQ(world.Get<ItemSink>("Counter").GetReadyItemCount(), 3);
    // The counter is full at three, so the scooper ends up holding ice cream it cannot put down,
    // and that too must not count as being stuck.
    EXPECT_GT(scooper.stacker->GetItemCount(), 0) << "what does not fit stays in its hands";
    EXPECT_LT(scooper.SecondsWithoutProgress(), 1);
}

TEST(BakeryIcecreamServer, CarriesOnAfterThePlayerHasFilledOrEmptiedItsMaker) {
    using enum BakeryIcecreamServerState;
    // The player interferes at three points of the round: in the first two the maker is filled up,
    // in the third it is emptied.
    for (const auto moment : {GoToCheckPoint, GoToCookerSink, ChooseIcecreamSource}) {
        SCOPED_TRACE(EnumName(moment));
        TestWorld world(Diner(kParlour, kRoomForOneCone));
        world.Find("Maker1").SetActive(false);
        auto& scooper = world.Get<BakeryIcecreamServer>();
        auto& input = world.Get<ItemSink>("Maker0/In");
        const auto add = [&](int cones) {
            while (cones-- > 0) input.AddItem(false, Object::Instantiate("IcecreamCone")->Get<Item>(), true);
        };
        scooper.Initiate(false);
        ASSERT_TRUE(world.PlayUntil([&] { return scooper.GetState() == moment; }, 30));
        if (moment == ChooseIcecreamSource) {
            auto& output = world.Get<ItemSource>("Maker0/Out");
            ASSERT_TRUE(world.PlayUntil([&] { return output.CanPickUp(); }));
            // Taken and destroyed just as the scooper is about to fetch it, so its source is empty
            // when it gets there.
            output.PickUpItem(false, ItemStack::kBottom)->Owner().Destroy();
        } else {
            // One to wait inside the full maker, and one for its tray.
            world.Get<AddInitialItems>("Maker0/Out").AddItemsNow(4);
            // Four ice creams fill the maker's output, so the first cone cannot come out again and
            // the second keeps the tray's one place taken. The scooper arrives with nowhere to put
            // a cone.
            add(2);
        }
        world.Play(90);
        // Whatever was done to the maker, the round must start again and fill the counter.
        EXPECT_EQ(world.Get<ItemSink>("Counter").GetReadyItemCount(), 3);
    }
}

TEST(BakeryScene, WhoeverMakesCoffeeAndNeverClearsUpStillHasHandsFreeForTheTable) {
    TestWorld world;
    world.Open("Bakery");
    const auto standAt = [&](std::string_view place, double seconds) {
        // The player is put on the spot without walking, and the time that follows is for the
        // station to hand over or take items.
        world.Find("Player").SetPosition(world.Find(place).Position());
        world.Play(seconds);
    };
    world.Play(2);
    standAt("Cash", 3);
    standAt("Table1Pad", 4);
    // Six rounds from washed cups to served coffee. The table is left out on purpose, so its dirty
    // cup stays there.
    for (int round = 0; round < 6; ++round) {
        for (const auto place : {"Dishwasher/Out", "Coffee1/In", "Coffee1/Out", "CoffeeCounter/In"}) standAt(place, 4);
    }
    ASSERT_EQ(world.Get<ItemSource>("Table1/Seat0").GetReadyCount(), 1) << "a dirty cup keeps new guests away";
    // The dirty cup is still on the table, so the player must have room for it. Coffee or cups
    // left over from the rounds would fill the hands and keep new guests away for good.
    EXPECT_EQ(world.Get<Stacker>("Player").GetItemCount(), 0);
}

}  // namespace
}  // namespace sh
