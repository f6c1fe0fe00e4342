/*
 * Checks the buffet at two scales. The first tests build small rooms from text and follow one
 * guest or one staff member, counting the items and money left behind. The later ones open the
 * real Buffet scene, either with a save in which everything is bought or with a player driven by
 * the autoplayer, and check that it runs steadily and that leaving for the mall and coming back
 * changes nothing.
 */
#include "engine/platform/input.h"
#include "game/agents/staff/staff_base.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/stats/hiring_stats.h"
#include "game/items/locks/locked_room.h"
#include "game/items/machines/upgrader.h"
#include "game/items/stacks/add_initial_items.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/player/money/floor_money.h"
#include "game/player/money/money.h"
#include "game/player/money/tip_jar.h"
#include "game/player/progress/experience_manager.h"
#include "game/player/progress/hiring_manager.h"
#include "game/restaurants/buffet/buffet_customer_manager.h"
#include "game/screens/missions/mission_manager.h"
#include "game/screens/tutorial/tutorial_event_manager.h"
#include "support/autoplay.h"
#include "support/screen_helpers.h"
#include "support/test_records.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

// Counts throughout the scene, wherever an item lies or whoever carries it, so moving one between
// hands and counters does not change the result.
int CountItems(std::initializer_list<ItemType> kinds) {
    const auto isOfKind = [&](const Ref<Item>& item) { return std::ranges::count(kinds, item->itemType) > 0; };
    return static_cast<int>(std::ranges::count_if(Scene::FindAll<Item>(), isOfKind));
}

std::int64_t MoneyAround(const Object& table) {
    std::int64_t total = 0;
    for (const auto& piece : Scene::FindAll<Money>()) {
        // Money that cannot be collected yet is left out. In the dining room the two tables stand
        // 16 apart, so a radius of 4 never counts a coin for both.
        if (piece->IsCollectable() && Distance(piece->Position(), table.Position()) < 4) total += piece->value;
    }
    return total;
}

constexpr auto kStats = R"(
  Oven: {type: WorkerConveyorStats, saveDataId: oven,
         upgradeData: [{baseDuration: 1, sourceCapacity: 9, sinkCapacities: [4, 4]}]},
  Supply: {type: ConveyorSourceStats, saveDataId: supply, upgradeData: [{itemSpawnDelay: 0.5, sourceCapacity: 4}]})";

/// One plate and one seat, so that a single customer is served.
constexpr auto kDiningRoom = R"(
  {name: Plates, prefab: Counter, at: [-6, 0, 12], with: {item: CleanPlates, stock: 1}},
  {name: Pizzas, prefab: Counter, at: [0, 0, 12], with: {item: Pizza, capacity: 30}},
  {name: Drinks, prefab: Counter, at: [6, 0, 12], with: {item: BeerCup, stock: 3}},
  {name: Table, prefab: Table, at: [-8, 0, 4], with: {seats: 1}},
  {name: BarTable, prefab: BarTable, at: [8, 0, 4], with: {seats: 1}},
  {name: Lobby, prefab: LobbyLine, at: [-6, 0, -4], turn: 180},
  {name: Street, at: [-6, 0, -10],
   BuffetCustomerManager: {customerPrefab: "prefab:BuffetGuest", spawnLocation: ., leaveLocation: ., moneyPooler: MoneyPool,
                           lobbyLineManager: Lobby, platesLineManager: Plates/Line, foodLines: [Pizzas/Line],
                           drinkLine: Drinks/Line}})";

// The number of pizzas decides how many the guest takes: at 21 it takes one, at 22 two. The open
// bar adds one drink, paid for separately.
TEST(BuffetCustomer, PaysForItsFoodAtTheTableAndForItsDrinkAtTheBar) {
    struct Case {
        int pizzas;
        bool barIsOpen;
        int servings;
    };
    for (const auto [pizzas, barIsOpen, servings] : {Case{21, true, 1}, Case{22, false, 2}}) {
        SCOPED_TRACE(pizzas);
        TestRestaurant world(kDiningRoom);
        world.Get<AddInitialItems>("Pizzas").AddItemsNow(pizzas);
        // Both values are read before the guest can take the items and before the bar may be
        // hidden.
        const auto pizza = static_cast<std::int64_t>(world.Get<Item>("Pizzas").Value());
        const auto drink = static_cast<std::int64_t>(world.Get<Item>("Drinks").Value());
        world.Find("Drinks").SetActive(barIsOpen);
        world.Play(60);

        EXPECT_EQ(MoneyAround(world.Find("Table")), servings * pizza);
        // Exact sums at each table show that the drink was not paid for at the dining table, nor
        // the food at the bar.
        EXPECT_EQ(MoneyAround(world.Find("BarTable")), barIsOpen ? drink : 0);
        EXPECT_EQ(CountItems({ItemType::DirtyCup}), barIsOpen ? 1 : 0);
        // The dirty cup keeps the only bar seat occupied. With the bar closed nobody drank, so the
        // seat is free.
        EXPECT_EQ(world.Get<BuffetCustomerManager>().GetFreeBarTableAmount(), barIsOpen ? 0 : 1);
        EXPECT_EQ(world.Get<BuffetCustomerManager>().CustomersServed(), 1);
    }
}

// The counter holds 20 and starts with 11, which is already more than enough. Ingredients and an
// idle oven are at hand, so nothing but the kitchen hand's own choice prevents baking.
TEST(BuffetCookerFiller, LeavesThePizzaCookerAloneOnceMoreThanEnoughIsOut) {
    TestRestaurant world(R"(
      {name: Pizzas, prefab: Counter, at: [0, 0, -8], with: {item: Pizza, capacity: 20, stock: 11}},
      {name: Oven, prefab: WorkerCooker, at: [0, 0, 8], with: {first: Tomato, second: Cheese, dish: Pizza, stats: Oven}},
      {name: Tomatoes, prefab: IngredientSource, at: [-8, 0, 8], with: {item: Tomato, stats: Supply}},
      {name: Cheeses, prefab: IngredientSource, at: [-6, 0, 8], with: {item: Cheese, stats: Supply}},
      {name: Staff, CommonStaffManager: {allCookers: [Oven], incredientsSources: [Tomatoes, Cheeses]},
       BuffetStaffManager: {buffetTableSources: [Pizzas], pizzaCooker: Oven}},
      {name: Hand, prefab: BuffetKitchenHand, at: [4, 0, 4]})",
                         kStats);
    world.Get<StaffBase>("Hand").Initiate(false);
    world.Play(40);
    // A single pizza baked in these 40 seconds would make it 12.
    EXPECT_EQ(CountItems({ItemType::Pizza}), 11);

    // Down to 10, which is no longer more than enough, so the oven has to be filled.
    world.Get<ItemSource>("Pizzas").PickUpItem(true, ItemStack::kBottom)->Owner().Destroy();
    // The oven's own output is watched, so the test does not depend on anybody carrying the pizza
    // to the counter.
    EXPECT_TRUE(world.PlayUntil([&] { return world.Get<ItemSource>("Oven/Out").CanPickUp(); }, 40));
}

TEST(BuffetBarServer, WaitsWithTheCupsUntilThereIsSomewhereToWashThem) {
    TestRestaurant world(R"(
      {name: Tables, children: [{name: Table, prefab: BarTable, at: [-6, 0, 6]}]},
      {name: Washing, prefab: InputTray, at: [0, 0, 8], with: {item: DirtyCup}},
      {name: Washed, prefab: OutputTray, at: [2, 0, 8], with: {item: CleanCup}, AddInitialItems: {count: 1}},
      {name: TapIn, prefab: InputTray, at: [6, 0, 8], with: {item: CleanCup}},
      {name: TapOut, prefab: OutputTray, at: [8, 0, 8], with: {item: BeerCup}, AddInitialItems: {count: 3}},
      {name: Drinks, prefab: Counter, at: [8, 0, 0], with: {item: BeerCup}},
      {name: Staff, CommonStaffManager: {dirtyPlatesSinks: [Washing], cleanPlateSources: [Washed]},
       DrinkStaffManager: {cleanCupSink: TapIn, drinkCupSource: TapOut, drinkCupSink: Drinks/In,
                           drinkTableSourceRoot: Tables}},
      {name: Server, prefab: BuffetBartender, at: [-4, 0, -4]})");
    // One dirty cup on each of the two seats, which is all there is to clear.
    for (const auto seat : {"Table/Seat0", "Table/Seat1"}) world.Get<ItemSource>(seat).SpawnItem();
    world.Find("Washing").SetActive(false);
    auto& server = world.Get<StaffBase>("Server");
    server.Initiate(false);
    world.Play(30);
    // Both cups stay in its hands while the sink is locked; they are neither dropped nor put in a
    // wrong tray.
    EXPECT_EQ(server.stacker->GetItemCount(), 2);

    world.Find("Washing").SetActive(true);
    world.Play(40);
    // Once the sink opens, all three jobs get done: two dirty cups to the sink, the one washed cup
    // to the tap, and three full ones to the counter.
    EXPECT_EQ(world.Get<ItemSink>("Washing").GetReadyItemCount(), 2);
    EXPECT_EQ(world.Get<ItemSink>("TapIn").GetReadyItemCount(), 1);
    EXPECT_EQ(world.Get<ItemSource>("Drinks").GetReadyCount(), 3);
    EXPECT_LT(server.SecondsWithoutProgress(), 2);
}

/// Writes the save of somebody who has bought everything, and opens it.
void OpenFinishedBuffet(TestWorld& world) {
    // More experience than any level asks for.
    constexpr int kPastTheEnd = 1'000'000;
    world.Open("Buffet");
    // The scene needs a moment to come up before its pads and desks can be found.
    world.Step(2);
    // Rooms not yet on offer have inactive pads, so those are included. Zero is what is left to
    // pay, which makes the room bought.
    for (const auto& pad : Scene::FindAll<LockedRoom>(Inactive::Include))
        GameSaver::Store(kTestRecord, pad->saveDataID, 0);
    for (const auto& desk : Scene::FindAll<HiringManager>(Inactive::Include)) {
        HiringStats& stats = *desk->hiringStats;
        // The counts are set to the length of each price list, so no step is left to buy.
        stats.SetStaffHired(static_cast<int>(stats.hiringData.size()));
        stats.SetCapacityUpgrades(static_cast<int>(stats.capacityData.size()));
        stats.SetSpeedUpgrades(static_cast<int>(stats.speedData.size()));
    }
    GameHandler::Instance->commonLevelStats->SetExperience(kPastTheEnd);
    // The number of steps is one past the last index, so no tutorial step is current.
    GameHandler::Instance->commonLevelStats->SetTutorialStepIndex(
        static_cast<int>(TutorialEventManager::Instance->tutorialSteps.size()));
    // What was written above takes effect when the scene is loaded again from the save; the rooms
    // and staff in the running scene do not change by it.
    world.Restart();
}

// The restaurant must run on its staff alone for seven minutes without losing tableware, dropping
// a dish from what guests get, or burying the floor in money.
TEST(BuffetScene, ItsStaffServeEveryDishKeepTheTablewareAndKeepUpWithTheMoney) {
    TestWorld world;
    OpenFinishedBuffet(world);
    Autoplayer bystander;
    // The player is present but does none of the work, so whatever gets served is the staff's
    // doing.
    bystander.works = false;
    std::set<ItemType> served;
    const auto watchFor = [&](double seconds) {
        const auto noteDishes = [&] {
            for (const auto& customer : world.Get<BuffetCustomerManager>().Customers()) {
                for (const auto& item : customer->stacker->itemStack.GetItems()) served.insert(item->itemType);
            }
            // Never satisfied, so the autoplay lasts the full time while this notes what guests
            // hold at each call. That is also why false is expected of AutoplayUntil.
            return false;
        };
        EXPECT_FALSE(AutoplayUntil(world, bystander, noteDishes, seconds));
    };
    // Plates count clean or dirty, and cups clean, dirty or full of beer, so each total stays the
    // same while the pieces go round. A lost or doubled piece changes it.
    const auto tableware = [] {
        return std::pair(CountItems({ItemType::CleanPlates, ItemType::DirtyPlates}),
                         CountItems({ItemType::CleanCup, ItemType::DirtyCup, ItemType::BeerCup}));
    };
    watchFor(3);
    const auto atOpening = tableware();
    watchFor(300);
    // What was served in the first five minutes is forgotten, so each dish must still be reaching
    // guests in the last two.
    served.clear();
    watchFor(120);

    EXPECT_EQ(tableware(), atOpening);
    // The counters can hold all the tableware at once, so there is always a place for a piece to
    // come back to.
    EXPECT_LE(atOpening.first, world.Get<ItemSource>("PlateCounter").maxItems);
    EXPECT_LE(atOpening.second, world.Get<ItemSource>("DrinkCounter").maxItems);
    EXPECT_EQ(served, (std::set{ItemType::CleanPlates, ItemType::Pizza, ItemType::Hamburger, ItemType::PoultryLeg,
                                ItemType::BeerCup}));
    // Guests go on paying all the time, so a pile that nobody picks up would grow past this bound.
    EXPECT_LT(std::ranges::count_if(Scene::FindAll<Money>(), [](const auto& piece) { return piece->IsCollectable(); }),
              200);
}

TEST(BuffetScene, ThePlotSignsThatNameALevelAreGoneOnceItIsReached) {
    TestWorld world;
    world.Open("Buffet");
    world.Step(2);
    for (const auto& [sign, level] : {std::pair{"BackWall/Sign", 3}, {"WestWall/Plot/Sign", 7}}) {
        // Tried one level below the sign's and at that level: for level 3, the sign must stand at
        // 2 and be gone at 3.
        for (const int reached : {level - 1, level}) {
            GameHandler::Instance->commonLevelStats->SetExperience(
                ExperienceManager::Instance->GetExperienceNeededForLevel(reached));
            // The signs are checked as the scene comes up with this experience already saved.
            world.Restart();
            world.Play(3);
            const Ref<Object> found = Scene::Find(sign);
            // A sign that is missing from the scene and one that is there but inactive both count
            // as gone.
            EXPECT_EQ(found && found->IsActive(), reached < level) << sign << " at level index " << reached;
        }
    }
}

/// All that a visit elsewhere must leave as it was, by name. The money on the floor is there again, and the player may
/// collect some of it on arrival: the experience that it earns is checked apart.
std::map<std::string, std::int64_t> Progress() {
    // Hand and floor are added together, so collecting a coin moves money from one to the other
    // without changing the entry.
    std::map<std::string, std::int64_t> kept{{"money", MoneyInHand() + FloorMoney::Instance->GetValue()},
                                             {"tutorial", TutorialEventManager::Instance->GetCurrentStep()},
                                             {"staff", std::ssize(Scene::FindAll<StaffBase>())},
                                             {"plates", CountItems({ItemType::CleanPlates, ItemType::DirtyPlates})},
                                             {"stack", Scene::Find("Player")->Get<Stacker>()->maxStackSize}};
    // Pads are kept under their save id, and upgraders and desks under their path in the scene, so
    // each price has an entry of its own. A pad that has gone or appeared changes the keys, which
    // fails the comparison as surely as a different price.
    for (const auto& pad : Scene::FindAll<LockedRoom>()) kept[pad->saveDataID] = pad->GetCurrentPrice();
    for (const auto& pad : Scene::FindAll<Upgrader>()) kept[pad->Owner().Path()] = pad->GetCurrentPrice();
    for (const auto& desk : Scene::FindAll<HiringManager>()) {
        kept[desk->Owner().Path() + " capacity"] = desk->hiringStats->GetCapacityUpgrades();
        kept[desk->Owner().Path() + " speed"] = desk->hiringStats->GetSpeedUpgrades();
    }
    int row = 0;
    for (const MissionTracker& mission : MissionManager::Instance->GetTrackers()) {
        // A collected mission is kept as -1, which no progress count equals, so collecting one
        // cannot be mistaken for progress. Missions are told apart by their order.
        kept[fmt::format("mission {}", row++)] = mission.collected ? -1 : mission.currentValue;
    }
    return kept;
}

TEST(BuffetScene, ATripToTheMallAndBackKeepsEverything) {
    TestWorld world;
    world.Open("Buffet");
    world.Step();
    DataHandler::Instance->SetData(DataType::LastOpenedScene, std::string("Buffet"));
    Autoplayer autoplayer;
    // The autoplayer earns a varied state first; in a fresh restaurant there would be little for
    // the trip to lose.
    ASSERT_TRUE(AutoplayTo(world, autoplayer, "Buffet:5", 1500));
    // The offer and the tips must both be there before leaving, or the test would not show that
    // they survive.
    const auto hasTips = [&] {
        return world.Find("ServerDesk/Offer/Pad").IsActive() && world.Get<TipJar>().GetValue() > 0;
    };
    ASSERT_TRUE(AutoplayUntil(world, autoplayer, hasTips, 120));
    // Lets go of whatever the autoplayer was holding, so the player does not walk off the portal.
    Use<Input>().Release({});
    // A part payment leaves a price between full and zero, which is harder to keep than a room
    // that is bought or untouched.
    world.Get<LockedRoom>("ServerDesk/Offer/Pad").Pay(70);
    world.Find("Player").SetPosition(world.Find("Portal/Pad").Position());
    ASSERT_TRUE(world.PlayUntil([] { return OnScreen("WorldPortalMenu").IsShown(); }));
    world.Play(1);

    // Taken with the portal menu already open, as close to the departure as possible. Experience,
    // floor money and tips are noted separately, because they may change on arrival.
    const auto before = Progress();
    const int experience = ExperienceManager::Instance->GetExperience();
    const std::int64_t onTheFloor = FloorMoney::Instance->GetValue();
    const std::int64_t tips = world.Get<TipJar>().GetValue();
    TapOn(world, OnScreen("ExitRestaurantButton"));
    ASSERT_TRUE(world.PlayUntil([] { return Scene::Name() == "FoodMall"; }));
    world.Play(3);
    TapOn(world, OnScreen("BackButton"));
    ASSERT_TRUE(world.PlayUntil([] { return Scene::Name() == "Buffet"; }));
    world.Play(4);
    // Compares whole maps, so an entry lost or added counts as a difference too.
    EXPECT_EQ(Progress(), before);
    // What has left the floor since the departure is what the player picked up on arrival.
    const std::int64_t collected = onTheFloor - FloorMoney::Instance->GetValue();
    const auto earned =
        static_cast<double>(collected * ExperienceManager::Instance->expPerMoney) / GameHandler::GetRewardModifier();
    // Some of what lies there, as a money box's, earns none.
    EXPECT_GE(ExperienceManager::Instance->GetExperience(), experience);
    // Experience may grow by no more than the collected money earns, with one point allowed for
    // rounding. More than that would mean some was given twice.
    EXPECT_LE(ExperienceManager::Instance->GetExperience() - experience, earned + 1);
    // Guests may tip again after the return, so the jar can hold more but not less.
    EXPECT_GE(world.Get<TipJar>().GetValue(), tips);
}

}  // namespace
}  // namespace sh
