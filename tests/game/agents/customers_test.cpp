/*
 * Runs a small dining room in which guests queue for a plate, fetch food, eat, pay and go, and
 * tests the waiting line and the speech trigger on their own. DinerManager lets guests in, and
 * each DinerCustomer walks through its states, where every step waits for the one before. Seats,
 * plates and food are scarce, so the number of guests served shows which of them ran out. Money
 * and dirty plates left behind tell what the guests did.
 */
#include "engine/navigation/nav_agent.h"
#include "game/agents/customers/dining_room.h"
#include "game/agents/customers/line_manager.h"
#include "game/agents/customers/restaurant_customer.h"
#include "game/agents/diner.h"
#include "game/agents/speech/speech_bubble_trigger.h"
#include "game/agents/staff/staff_base.h"
#include "game/foundation/core/hub.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/player/money/money.h"
#include "support/test_world.h"

namespace sh {
namespace {

enum class DinerState { Begin, ChooseFoodLine, GetFood, Eat };

class DinerCustomer : public CustomerRoute<DinerState> {
public:
    using BaseCustomer::Leave;

private:
    // Each state runs to its end and then gives the one to go to next. Eat has no successor, so it
    // leaves the switch and gives back its own state.
    Task<State> RunState(State current) override {
        switch (current) {
            case State::Begin:
                co_await QueueAt(Scene::Find("Plates/Line")->Get<LineManager>(), kPlateLineSpeech);
                co_await GetPlate();
                co_return State::ChooseFoodLine;
            // Comes round after each food line. The guest sits down to eat only when there is no
            // further line to go to.
            case State::ChooseFoodLine: co_return co_await GoToNextFoodLine() ? State::GetFood : State::Eat;
            case State::GetFood:
                co_await WaitInLine(kFoodLineSpeech);
                // Takes a second item only while the shelf is well stocked. Of six pizzas the
                // first guest takes two, and the four that remain give later guests one each.
                co_await GetItem({.maxItems = 2, .plenty = 4});
                co_return State::ChooseFoodLine;
            case State::Eat:
                co_await GoToTable(BotLocationType::Table, {});
                co_await EatAtTable(EatingSeconds(2, 3));
                // The table is set by the walk to it, so paying has to come after GoToTable.
                co_await Pay(table->Owner());
                co_await LeaveTip();
        }
        co_return current;
    }
};

class DinerManager : public CommonCustomerManager<DinerManager, DinerCustomer, DiningRoom> {
public:
    using CustomerSpawner::CreateCustomer;
    using DiningRoom::PlaceCustomerWithPlate;

    // Every guest starts at the plates, so the room in that line decides whether another may come
    // in.
    bool CanTakeCustomer() override { return HasRoomFor(*Scene::Find("Plates/Line")->Get<LineManager>()); }
};

SH_COMPONENT(DinerCustomer);
SH_COMPONENT(DinerManager);

// The tests count on these numbers: two stools, five plates, six pizzas and a lobby for two. Five
// plates mean at most five guests served, and six pizzas at 7 each make 42 in money.
constexpr auto kDiningRoom = R"(
- name: Plates
  prefab: Shelf
  at: [-4, 0, 4]
  with: {item: TestPlate, count: 5}
  children: [{name: Line, prefab: CounterLine, turn: 180}]
- name: Pizzas
  prefab: Shelf
  at: [0, 0, 4]
  with: {item: TestPizza, count: 6}
  children: [{name: Line, prefab: CounterLine, turn: 180}]
- {name: Seats, at: [6, 0, 0], children: [{name: "Seat${i}", prefab: Stool, repeat: 2, step: [0, 0, 3]}]}
- {name: Lobby, prefab: LobbyLine, at: [-4, 0, -4], turn: 180, with: {length: 2}}
- {name: Bins, prefab: Hatch, at: [8, 0, 8], with: {kind: DirtyPlates}}
- {name: Staff, CommonStaffManager: {tableSourceRoot: Seats, dirtyPlatesSinks: [Bins]}}
- {name: Cleaner, prefab: TableCleaner}
- name: Street
  at: [-10, 0, -10]
  DinerManager: {customerPrefab: "prefab:TestGuest", spawnLocation: ., leaveLocation: ., moneyPooler: Pool,
                 lobbyLineManager: Lobby, foodLines: [Pizzas/Line]}
)";

std::int64_t MoneyOnTheFloor() {
    std::int64_t total = 0;
    for (const auto& piece : Scene::FindAll<Money>()) total += piece->value;
    return total;
}

TEST(Customers, AreAdmittedOnlyAsTablesAreCleared) {
    TestWorld world(Diner(kDiningRoom));
    auto& manager = world.Get<DinerManager>();
    // The cleaner has not been started, so both tables stay dirty after the first two guests, and
    // nobody else can be served. They ate three pizzas, which makes 21.
    world.Play(90);
    EXPECT_EQ(manager.CustomersServed(), 2);
    EXPECT_EQ(MoneyOnTheFloor(), 3 * 7) << "only the first finds enough for a second helping";
    EXPECT_LE(manager.Customers().size(), 4U) << "those who are not let in lose patience";

    world.Get<StaffBase>("Cleaner").Initiate(false);
    // All five plates have to pass through the hands of a guest and the cleaner before they reach
    // the bins.
    EXPECT_TRUE(world.PlayUntil([&] { return world.Get<ItemSink>("Bins").GetReadyItemCount() == 5; }, 150));
    EXPECT_EQ(MoneyOnTheFloor(), 6 * 7);

    // The plates have run out, and waiting for one is no stall.
    world.Play(90);
    EXPECT_EQ(manager.CustomersServed(), 5);
    EXPECT_EQ(manager.GetUnreservedCustomersInRestaurant(), 2);
    for (const auto& person : Scene::FindAll<Person>()) EXPECT_LT(person->SecondsWithoutProgress(), 10);
}

TEST(Customers, OneWhoCannotMoveCountsAsStuck) {
    TestWorld world(Diner(kDiningRoom));
    const auto customer = world.Get<DinerManager>().CreateCustomer();
    // Set before the guest starts, so it gets stuck on its first walk, which is the one to the
    // lobby.
    customer->agent->speed = 0;
    customer->StartFromBeginning();
    world.Play(20);
    EXPECT_GT(customer->SecondsWithoutProgress(), 19);
    EXPECT_EQ(customer->Activity(), "GoToLobbyLineManager");
}

TEST(Customers, ComeAgainOnceThereAreSeats) {
    TestWorld world(Diner(kDiningRoom));
    // Without seats nobody may stay. Once they are back, the manager has to notice it by itself,
    // with no further call from here.
    world.Find("Seats").SetActive(false);
    world.Play(60);
    EXPECT_TRUE(world.Get<DinerManager>().Customers().empty());
    world.Find("Seats").SetActive(true);
    EXPECT_TRUE(world.PlayUntil([&] { return world.Get<DinerManager>().CustomersServed() > 0; }, 60));
}

TEST(Customers, LeaveOnceFromACounterThatHasNoSource) {
    TestWorld world(Diner(kDiningRoom));
    auto& line = world.Get<LineManager>("Pizzas");
    line.targetObject = nullptr;
    auto& manager = world.Get<DinerManager>();
    world.Step(3);
    // Puts a guest inside with a plate in hand, so the test can go straight to the food.
    const auto customer = manager.PlaceCustomerWithPlate(world.Get<LineManager>("Plates")).As<DinerCustomer>();
    int removals = 0;
    // Counts this guest alone, as the manager may remove others in the meantime.
    Hub::on<HubEvent::CustomerRemoved>(&manager,
                                       [&](Ref<Component> removed) { removals += removed == customer.Get(); });

    customer->SetState(DinerState::GetFood);
    world.Play(1);
    EXPECT_TRUE(world.Logged("DinerCustomer: Could not find source for drinks"));
    EXPECT_EQ(line.GetWaitingCount(), 0);
    // The guest is already on its way out. Asking again must not remove it a second time.
    customer->Leave();
    EXPECT_TRUE(world.PlayUntil([&] { return !customer; }));
    EXPECT_EQ(removals, 1);
}

TEST(Customers, ArePlacedInsideOnlyWhileThereArePlates) {
    TestWorld world(Diner(kDiningRoom));
    world.Step(3);
    // Five plates allow five guests, although there are only two stools. The limit of 9 keeps the
    // loop from running for ever if plates were not counted.
    int placed = 0;
    while (placed < 9 && world.Get<DinerManager>().PlaceCustomerWithPlate(world.Get<LineManager>("Plates"))) ++placed;
    EXPECT_EQ(placed, 5);
}

TEST(LineManager, MovesPeopleUpAndCallsTheHead) {
    TestWorld world(
        "[{name: Line, at: [1, 0, 0], LineManager: {maxCount: 4}}, {name: P, repeat: 4, NavAgent: {enabled: false}}]");
    auto& line = world.Get<LineManager>();
    const auto people = Scene::FindAll<NavAgent>();
    std::string called;
    for (const char name : {'0', '1', '2'}) {
        const auto& person = people[static_cast<size_t>(name - '0')];
        // A place is reserved before it is taken, and a reservation alone fills it: with three in
        // line and one more reserved, the line for four is full.
        line.ReserveQueue(person);
        line.EnterQueue({person, person->Owner(), 0.8f, [&, name] { called += name; }});
    }
    EXPECT_TRUE(line.IsSpace());
    line.ReserveQueue(people[3]);
    EXPECT_FALSE(line.IsSpace());
    world.Play(1);
    // Each of the three arrivals rearranged the line, and each time the head was called, never
    // those behind.
    EXPECT_EQ(called, "000");
    // Places lie one unit apart behind the line's own position, so the third person stands at z =
    // 2 and faces the front.
    EXPECT_NEAR(Distance(people[2]->Position(), {1, 0, 2}), 0, 1e-4f);
    EXPECT_NEAR(people[2]->Owner().Forward().z, -1, 1e-4f);

    line.LeaveQueue(people[0]);
    world.Play(1);
    EXPECT_EQ(called, "0001");
    EXPECT_NEAR(Distance(people[2]->Position(), {1, 0, 1}), 0, 1e-4f);

    // This person reserved a place but never entered, so leaving only logs a message and the two
    // who wait stay in line.
    line.LeaveQueue(people[3]);
    EXPECT_TRUE(world.Logged("Could not find waiter in line: -1"));
    EXPECT_EQ(line.GetWaitingCount(), 2);

    // The line empties between an arrangement and its call.
    line.LeaveQueue(people[1]);
    // Short enough that the call to the new head is still to come when that person leaves too. It
    // must then be dropped, so "2" is never added.
    world.Play(0.35);
    line.LeaveQueue(people[2]);
    world.Play(1);
    EXPECT_EQ(called, "0001");
    EXPECT_NEAR(line.GetEndOfTheLinePosition().z, 0, 1e-4f);
}

TEST(SpeechMoments, ALaterOneCancelsAPendingOne) {
    TestWorld world("[{name: Guest, CustomerSpeechBubbleTrigger: {}}]");
    auto& trigger = world.Get<CustomerSpeechBubbleTrigger>();
    trigger.SetSpeechMoment(CustomerSpeechMomentType::WaitingDrinkLong, 2);
    world.Play(1);
    EXPECT_FALSE(trigger.CheckSpeechMoment());
    trigger.SetSpeechMoment(CustomerSpeechMomentType::Eating, 0.5f);
    // Three seconds in all, which is past the 2 s of the first moment. Had it not been cancelled,
    // it would have replaced Eating by now.
    world.Play(2);
    EXPECT_EQ(trigger.CurrentSpeechMoment(), CustomerSpeechMomentType::Eating);
}

}  // namespace
}  // namespace sh
