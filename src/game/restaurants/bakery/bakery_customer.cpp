/*
 * Runs one customer's visit as a chain of states: RunState does one step and returns the state
 * that follows. ChooseFoodLine and GetFood alternate until no stocked line is found, and then the
 * customer sits down. Pay is reached after the table and, if an ice cream was bought, once more;
 * gettingIcecream tells the two passes apart. The coffee has to be taken before the pastries,
 * because Drink relies on its place in the stack.
 */
#include "game/restaurants/bakery/bakery_customer.h"

#include "game/agents/customers/customer_look.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/restaurants/bakery/bakery_customer_manager.h"

namespace sh {

SH_COMPONENT(BakeryCustomer);

namespace {

using Moment = CustomerSpeechMomentType;

constexpr LineSpeech kCoffeeLineSpeech{Moment::WaitingCoffee, Moment::WaitingDrinkLong, 9};
constexpr float kOrderingSeconds = 0.5f;
constexpr Serving kCoffeeOrPastry{.name = "", .sourceName = "item", .orderingSeconds = kOrderingSeconds};
constexpr Serving kIcecream{.name = "an icecream", .sourceName = "item", .orderingSeconds = kOrderingSeconds};
const Vec3 kBesideSeat{-0.2f, 0, 0.1f};

constexpr float kSettlingSeconds = 0.3f;
constexpr float kDrinkingSeconds = 3.5f;
constexpr float kDrinkingRemarkSeconds = 1;
constexpr float kLeastEatingSeconds = 3;
constexpr float kExtraEatingSeconds = 3;

}  // namespace

Task<BakeryCustomerState> BakeryCustomer::RunState(State current) {
    switch (current) {
        case State::Begin: co_await QueueAt(coffeeLineManager, kCoffeeLineSpeech); co_return State::GetCoffee;
        case State::GetCoffee:
            co_await TakeServing(kCoffeeOrPastry);
            hasFirstItem = true;
            co_return State::ChooseFoodLine;
        case State::ChooseFoodLine: co_return co_await ChooseFoodLine();
        case State::GetFood: co_await TakeServing(kCoffeeOrPastry); co_return State::ChooseFoodLine;
        case State::GoToTable: co_await GoToTable(BotLocationType::Table, kBesideSeat); co_return State::DrinkAndEat;
        case State::DrinkAndEat: co_await DrinkAndEat(); co_return State::Pay;
        case State::Pay:
            // The first payment is made at the parent of the table's owner. The second uses the
            // customer itself, as it has left the table by then.
            co_await Pay(gettingIcecream ? Ref<Object>(Owner()) : table->Owner().Parent());
            co_return gettingIcecream ? State::LeaveTip : State::ChooseIcecreamLine;
        case State::ChooseIcecreamLine: co_return co_await ChooseIcecreamLine();
        case State::GetIcecream:
            co_await TakeServing(kIcecream);
            LeaveLine();
            co_return State::Pay;
        // The break leads to the return below, which hands back LeaveTip itself rather than a next
        // state.
        case State::LeaveTip: co_await LeaveTip(); break;
    }
    co_return current;
}

/// Nobody waits for pastries here: with none on the counters, the coffee will do.
Task<BakeryCustomerState> BakeryCustomer::ChooseFoodLine() {
    // Gives up the place in the coffee line or the last food line before searching, so that it is
    // not still held on the way to a table.
    LeaveLine();
    const Ref<LineManager> line = Room().FindStockedFoodLine(nextFoodLineindex);
    if (!line) co_return State::GoToTable;
    // The next search starts one counter further on.
    ++nextFoodLineindex;
    co_await QueueAt(line, kFoodLineSpeech);
    co_return State::GetFood;
}

Task<BakeryCustomerState> BakeryCustomer::ChooseIcecreamLine() {
    const Ref<LineManager> line = BakeryCustomerManager::Instance->GetIcecreamLineManager();
    if (!line) co_return State::LeaveTip;
    // Set only once a line is found. It makes the Pay after the ice cream lead to LeaveTip instead
    // of back here.
    gettingIcecream = true;
    co_await QueueAt(line, kFoodLineSpeech);
    co_return State::GetIcecream;
}

Routine BakeryCustomer::DrinkAndEat() {
    SitDown();
    PutStackOnTable();
    co_await Seconds(kSettlingSeconds);
    co_await Drink();
    // With a coffee and no pastry, 0 items are left after Drink and Eat is skipped; the waits at
    // the table then add up to 0.3 + 3.5 = 3.8 seconds.
    if (stacker->GetAllItemCount() > 0) co_await Eat();
    TableSource()->SpawnItem();
    GetUp();
}

/// The coffee was taken first, so it is at the bottom of the stack.
Routine BakeryCustomer::Drink() {
    const Ref<Object> cup = stacker->RemoveItemFromStack(ItemStack::kBottom)->Owner();
    TakeInHand(cup);
    StartDrinking(kDrinkingRemarkSeconds);
    co_await Seconds(kDrinkingSeconds);
    cup->Destroy();
    Say(Moment::None);
}

Routine BakeryCustomer::Eat() {
    StartEating();
    co_await Seconds(EatingSeconds(kLeastEatingSeconds, kExtraEatingSeconds));
    DestroyCarried();
    look->ShowFull();
    Say(Moment::None);
}

}  // namespace sh
