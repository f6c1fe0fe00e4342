/*
 * Follows the sushi belt from the purchase of its sections to the guest who pays for a dish. Tests
 * of the belt check its length, seats, plates and slots, some in the real scene and some in small
 * rooms built from text. The staff tests add a cooker and a server to the same two belts and check
 * which belt gets the next food or plates. Helpers put items straight into a sink or pay for a
 * pad, so that a test can start from an exact state.
 */
#include "engine/navigation/navigation.h"
#include "game/items/locks/locked_room.h"
#include "game/items/stacks/add_initial_items.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/player/money/money.h"
#include "game/restaurants/sushi/sushi_conveyor.h"
#include "game/restaurants/sushi/sushi_customer_manager.h"
#include "game/restaurants/sushi/sushi_food_filler.h"
#include "game/restaurants/sushi/sushi_staff_manager.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

// Length of one belt section. Expected lengths and the points probed on the floor are multiples of
// it.
constexpr float kSection = 2.72f;

// The belt has two levels, with trays for 3 and for 5 dishes. The tests on full trays rely on the
// 3, and the upgrade test on the 5.
const std::string kStats = R"(
    TestBelt: {type: SushiConveyorStats, saveDataId: test-belt,
               upgradeData: [{beltSpeed: 2, sinkCapacity: 3}, {price2: 1, beltSpeed: 3, sinkCapacity: 5}]},
    TestMaki: {type: WorkerConveyorStats, saveDataId: test-maki,
               upgradeData: [{baseDuration: 1, sourceCapacity: 20, sinkCapacities: [4, 4]}]})";

/// Two belts of one section that share their stats.
const std::string kBelts = R"(
    {prefab: SushiBelt, name: Left, at: [-6, 0, -6], with: {stats: TestBelt}},
    {prefab: SushiBelt, name: Right, at: [6, 0, -6], with: {stats: TestBelt}})";

// Each turn creates an object of its own. The count may go beyond the sink's capacity, as the slot
// test does with 15 dishes on a tray for 3.
void Put(ItemSink& sink, std::string_view item, int count) {
    for (int i = 0; i < count; ++i) sink.AddItem(true, Object::Instantiate(item)->Get<Item>(), true);
}

// Pays the whole price in one go, without the player having to stand on the pad.
void Buy(const TestWorld& world, std::string_view pad) {
    LockedRoom& room = world.Get<LockedRoom>(pad);
    room.Pay(room.GetCurrentPrice());
}

// The belt runs towards smaller z, so the beginning minus the end is positive.
float LengthOf(const SushiConveyor& belt) {
    return belt.beginningPiece->Position().z - belt.endingPiece->Position().z;
}

TEST(SushiBelt, HasItsPaidLengthSeatsAndObstaclesAfterARestart) {
    TestWorld world;
    world.Open("Sushi");
    world.Play(1);
    for (const auto pad : {"BeltPad", "A1/Pad", "A2/Pad"}) Buy(world, pad);

    // The restart at the end of each pass sets up the next one. Two restarts are needed to see
    // that loading does not add the paid sections a second time.
    for (const auto when : {"as bought", "restarted", "restarted again"}) {
        SCOPED_TRACE(when);
        world.Play(3);
        const SushiConveyor& belt = world.Get<SushiConveyor>("FirstBelt");
        // One section comes with the belt and one with each of the two further pads, so the length
        // is 3 * 2.72 = 8.16. With two seats to a section that makes 6 seats and 24 customers a
        // minute.
        EXPECT_NEAR(LengthOf(belt), 3 * kSection, 0.01f);
        EXPECT_EQ(belt.GetUnlockedSeats(), 6);
        EXPECT_EQ(SushiCustomerManager::Instance->GetTargetCustomersPerMinute(), 6 * 4);

        // Probes the floor at a sideways offset x and a number of sections down the belt. The
        // search radius of 0.1 is small, so that walkable floor next to an obstacle is not taken
        // for the point itself.
        const auto isWalkable = [&](float x, float sections) {
            return Use<Navigation>().NearestPoint(belt.Position() + Vec3(x, 0, -kSection * sections), 0.1f).has_value();
        };
        EXPECT_FALSE(isWalkable(0, 2.5f)) << "the last section";
        EXPECT_FALSE(isWalkable(2.6f, 2)) << "between its stools and the next";
        EXPECT_FALSE(isWalkable(0, 3.3f)) << "the end";
        EXPECT_TRUE(isWalkable(0, 3.9f)) << "the section that is still for sale";
        world.Restart();
    }
}

// Full hands take no ingredients, and no bin takes plates.
TEST(SushiBelt, LeavesTooFewSparePlatesToFillThePlayersHands) {
    TestWorld world;
    world.Open("Sushi");
    world.Play(1);
    // The second stage is bought on top of the first in the same game, so it is judged with both
    // belts.
    const std::vector<std::vector<std::string>> stages{{"BeltPad", "WasherPad"},
                                                       {"GrandHallPad", "SecondBeltPad", "SecondWasherPad"}};
    for (const auto& pads : stages) {
        for (const std::string& pad : pads) Buy(world, pad);
        world.Restart();
        world.Play(5);
        int spare = 0;
        // Adds 1 for each clean plate in the scene and 0 for other items. The sinks' capacities
        // come off below, and what remains is the most that could end up in the player's hands.
        for (const auto& item : Scene::FindAll<Item>(Inactive::Skip)) spare += item->itemType == ItemType::CleanPlates;
        EXPECT_GE(spare, 10);
        for (const auto& belt : Scene::FindAll<SushiConveyor>(Inactive::Skip)) spare -= belt->plateSink->maxCapacity;
        EXPECT_LT(spare, world.Get<Stacker>("Player").maxStackSize) << "after " << pads.back();
    }
}

TEST(SushiBelt, CountsEachSectionOnceEvenIfItOpenedBeforeTheBeltStarted) {
    TestRestaurant world(R"(
        {name: Gone, GenericLock: {}}, {name: Open, GenericLock: {}}, {name: Shut, GenericLock: {}},
        {prefab: SushiBelt, name: Belt, active: false, at: [6, 0, 6], with: {stats: TestBelt, locks: [Gone, Open, Shut]}})",
                         kStats);
    // This lock has two seconds to finish opening before the belt exists, while Open is unlocked
    // just before the belt is switched on. Both must count once.
    world.Get<GenericLock>("Gone").Unlock(true);
    world.Play(2);
    world.Get<GenericLock>("Open").Unlock(true);
    world.Find("Belt").SetActive(true);
    world.Step(2);
    const SushiConveyor& belt = world.Get<SushiConveyor>();
    // The belt's own section and the two opened ones make three, with two seats each.
    EXPECT_EQ(belt.GetUnlockedSeats(), 6);

    // Unlocking an open lock again is only logged. The length below would show a fifth section if
    // it were counted twice.
    world.Get<GenericLock>("Open").Unlock(true);
    EXPECT_TRUE(world.Logged("Lock already unlocked"));
    world.Get<GenericLock>("Shut").Unlock(true);
    world.Play(2);
    EXPECT_NEAR(LengthOf(belt), 4 * kSection, 0.01f);
}

TEST(SushiBelt, BeltsThatShareStatsAllGetTheLastLevelWithItsPlates) {
    TestRestaurant world(kBelts, kStats);
    world.Get<SushiConveyor>("Left").Upgrade(false);
    world.Get<SushiConveyor>("Right").Upgrade(true);
    // Two belts share one set of stats with a single upgrade to buy, so the second and third calls
    // find the last level already reached.
    world.Get<SushiConveyor>("Left").Upgrade(false);
    for (const auto name : {"Left", "Right"}) {
        const SushiConveyor& belt = world.Get<SushiConveyor>(name);
        EXPECT_EQ(belt.GetCurrentLevel(), 1);
        EXPECT_EQ(belt.foodSink->maxCapacity, 5);
        // 0.7 * 5 is 3.5, which is cut down to 3.
        EXPECT_EQ(belt.plateSink->GetReadyItemCount(), 3) << "0.7 for each place on the tray";
    }
}

TEST(SushiBelt, StandsStillWithoutStats) {
    TestRestaurant world("{prefab: SushiBelt, at: [6, 0, 6], with: {stats: TestBelt}, SushiConveyor: {enabled: false}}",
                         kStats);
    SushiConveyor& belt = world.Get<SushiConveyor>();
    // The belt is placed switched off so that its stats can be taken away before it first runs.
    belt.stats = nullptr;
    belt.SetEnabled(true);
    Put(*belt.plateSink, "CleanPlates", 1);
    Put(*belt.foodSink, "SushiMaki1", 1);
    // Without stats an upgrade has to pass without effect, and the price reads as 0. The plate and
    // the dish are there so that the belt would have something to load if it moved.
    belt.Upgrade(false);
    world.Play(3);
    EXPECT_EQ(belt.GetFoodInConveyor(), 0);
    EXPECT_EQ(belt.foodSink->GetReadyItemCount(), 1);
    EXPECT_EQ(belt.GetCurrentPrice(), 0);
}

TEST(SushiBelt, FillsEachSlotOnceAndBringsTheDishesToBothSides) {
    TestRestaurant world(kBelts, kStats);
    SushiConveyor& belt = world.Get<SushiConveyor>("Left");
    // More plates and dishes than the 10 slots, so the belt does not stop filling for want of
    // supply. Of the 15 dishes 10 ride, one waits on the board and 4 stay on the tray.
    Put(*belt.plateSink, "CleanPlates", 12);
    Put(*belt.foodSink, "SushiMaki1", 15);
    world.Play(30);
    // The loop is 10.56 long, and a slot 1.
    EXPECT_EQ(belt.GetFoodInConveyor(), 10);
    EXPECT_EQ(belt.foodSink->GetReadyItemCount(), 4) << "one more waits on the board";

    for (const auto name : {"Left/Seat0", "Left/Seat1"}) {
        const BotLocation& seat = world.Get<BotLocation>(name);
        ASSERT_TRUE(world.PlayUntil([&] { return belt.IsItemInBelt(seat); }));
        const Ref<Object> dish = belt.GetItemFromBelt(seat);
        // The dish has to be level with the seat along the belt and equally far from the seats on
        // either side.
        EXPECT_NEAR(dish->Position().z, seat.Position().z, 0.3f);
        EXPECT_NEAR(std::abs(dish->Position().x - seat.Position().x), 2.44f, 0.05f);
        // The dish is two items, the plate and the food on it.
        EXPECT_EQ(dish->GetAllInChildren<Item>().size(), 2U);
    }
}

TEST(SushiCustomer, PaysForADishAtTheBeltAndForTeaAtItsTable) {
    TestRestaurant world(R"(
        {prefab: SushiBelt, name: Belt, at: [8, 0, 8], with: {stats: TestBelt}},
        {prefab: Table, at: [-8, 0, -8]},
        {prefab: Counter, name: Tea, at: [-8, 0, 12], with: {item: BubbleTea, stock: 1}},
        {prefab: TeaTable, name: TeaTable, at: [-12, 0, 4]},
        {prefab: LobbyLine, name: Lobby, at: [8, 0, -4], turn: 180},
        {name: Street, at: [8, 0, -12]},
        {name: Customers, SushiCustomerManager: {customerPrefab: "prefab:SushiGuest", spawnLocation: Street,
            leaveLocation: Street, moneyPooler: MoneyPool, lobbyLineManager: Lobby, bubbleTeaLine: Tea/Line}})",
                         kStats);
    const SushiCustomerManager& room = *SushiCustomerManager::Instance;
    world.Play(40);
    EXPECT_EQ(room.GetTargetCustomersPerMinute(), 2 * 4) << "a table that is not at a belt is no seat";
    // Both belt seats are taken, but with no dish on the belt nobody can finish, so nobody has
    // been served.
    EXPECT_EQ(room.GetSpaceInRestaurant(), 0);
    EXPECT_EQ(room.CustomersServed(), 0);

    // One dish for two guests: one of them eats and pays, and the other goes on waiting.
    Put(*world.Get<SushiConveyor>().foodSink, "SushiMaki1", 1);
    world.Play(40);
    EXPECT_EQ(room.CustomersServed(), 1);
    std::int64_t paid = 0;
    for (const auto& piece : Scene::FindAll<Money>(Inactive::Skip)) paid += piece->value;
    const auto valueOf = [](std::string_view item) { return Object::Instantiate(item)->Get<Item>()->Value(); };
    // The plate has a value too, and it is part of the price.
    EXPECT_EQ(paid, valueOf("CleanPlates") + valueOf("SushiMaki1") + valueOf("BubbleTea"));

    const auto leftoversAt = [&](std::string_view place, ItemType kind) {
        return std::ranges::count(world.Find(place).GetAllInChildren<Item>(), kind,
                                  [](auto item) { return item->itemType; });
    };
    EXPECT_EQ(leftoversAt("Belt", ItemType::SushiMaki1), 0);
    EXPECT_EQ(leftoversAt("Belt", ItemType::DirtyPlates), 1);
    EXPECT_EQ(leftoversAt("TeaTable", ItemType::DirtyCup), 1);
    EXPECT_EQ(room.GetSpaceInRestaurant(), 0) << "a seat is taken until it is cleared";
}

// The added text starts with a comma because kBelts ends without one. kBelts has to stay above
// this line, as it must be initialised first.
const std::string kKitchen = kBelts + R"(,
    {prefab: SushiCooker, name: Cooker, at: [0, 0, 8],
     with: {filling: Seaweed, dish: SushiMaki1, stats: TestMaki, color: red, fish: red}},
    {prefab: SushiServer, name: Server, at: [0, 0, 3]},
    {name: Staff, CommonStaffManager: {allCookers: [Cooker]}, SushiStaffManager: {sushiConveyors: [Left, Right]}})";

TEST(SushiStaff, ServeTheNeediestBeltThatIsBuilt) {
    TestRestaurant world(kKitchen, kStats);
    SushiStaffManager& staff = *SushiStaffManager::Instance;
    const Ref<SushiConveyor> left = world.Get<SushiConveyor>("Left");
    const Ref<SushiConveyor> right = world.Get<SushiConveyor>("Right");
    // Both belts are empty, and the tie goes to the first in the manager's list.
    EXPECT_EQ(staff.GetNextSushiConveyor(), left);
    EXPECT_EQ(staff.GetNextCleanPlatesSink(), left->plateSink);

    Put(*right->foodSink, "SushiMaki1", 2);
    // One dish on its way counts as 3 and outweighs the 2 that lie on the right tray.
    left->ChangeIncomingFood(1);
    EXPECT_EQ(staff.GetNextSushiConveyor(), right) << "food on its way counts threefold";
    EXPECT_EQ(staff.GetNextCleanPlatesSink(), right->plateSink) << "its food waits for plates";

    // Left now has 6 on the way, which count as 18, yet it is chosen because right holds 3 of 3.
    left->ChangeIncomingFood(5);
    Put(*right->foodSink, "SushiMaki1", 1);
    EXPECT_EQ(staff.GetNextSushiConveyor(), left) << "the other is full";

    left->Owner().SetActive(false);
    // Left is switched off and right is full, so there is no belt to name.
    EXPECT_FALSE(staff.GetNextSushiConveyor());
    right->Owner().SetActive(false);
    EXPECT_FALSE(staff.GetNextCleanPlatesSink());
}

TEST(SushiStaff, AServerTakesWhatDoesNotFitToTheOtherBeltAndThenWaits) {
    TestRestaurant world(kKitchen, kStats);
    SushiConveyor& left = world.Get<SushiConveyor>("Left");
    SushiConveyor& right = world.Get<SushiConveyor>("Right");
    // Switched off, the belts leave the food on their trays.
    left.SetEnabled(false);
    right.SetEnabled(false);
    // Ten dishes for two trays of 3 leave 4 over, in the server's hands or at the cooker. Only
    // their sum is checked, since the split depends on how much the server carries at a time.
    world.Get<AddInitialItems>("Cooker/Out").AddItemsNow(10);
    SushiFoodFiller& server = world.Get<SushiFoodFiller>();
    server.Initiate(true);
    server.SetCapacityLevel(2);

    world.Play(40);
    // A dish still announced would add 3, so a value of exactly 3 also shows that each
    // announcement was taken back on delivery.
    EXPECT_EQ(left.GetFoodValue(), 3) << "three on the tray, and none on its way";
    EXPECT_EQ(right.GetFoodValue(), 3);
    EXPECT_EQ(server.stacker->GetAllItemCount() + world.Get<ItemSource>("Cooker/Out").GetAllItemCount(), 4);
    EXPECT_EQ(server.GetState(), SushiFoodFillerState::ChooseFoodSink);
    EXPECT_FALSE(world.Logged("Incoming food is negative"));
}

}  // namespace
}  // namespace sh
