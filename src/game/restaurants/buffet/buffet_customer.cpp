/*
 * Runs one customer's visit as a chain of states in which the plate, food and drink lines share
 * WaitInLine. Two flags, hasFirstItem and drinking, tell WaitForTurn which line has been reached.
 * The customer goes round WaitInLine, GetFood and ChooseFoodLine until no food line is left.
 * GoToTable and Pay serve both the meal and the drink, with drinking choosing the way on.
 */
#include "game/restaurants/buffet/buffet_customer.h"

#include "game/restaurants/buffet/buffet_customer_manager.h"

namespace sh {

SH_COMPONENT(BuffetCustomer);

namespace {

constexpr Serving kFood{.maxItems = 2, .plenty = 21};
constexpr Serving kDrink{.name = "a drink"};
const Vec3 kBesideSeat{-0.2f, 0, 0.1f};

constexpr float kPauseWithDrink = 0.2f;
constexpr float kLeastEatingSeconds = 2;
constexpr float kExtraEatingSeconds = 3;
constexpr float kDrinkingSeconds = 6.5f;

}  // namespace

Task<BuffetCustomerState> BuffetCustomer::RunState(State current) {
    switch (current) {
        case State::Begin: co_return State::GoToLineManager;
        case State::GoToLineManager: co_await GoToLine(platesLineManager); co_return State::WaitInLine;
        case State::WaitInLine: co_return co_await WaitForTurn();
        case State::GetPlate: co_await GetPlate(); co_return State::ChooseFoodLine;
        case State::ChooseFoodLine: co_return co_await GoToNextFoodLine() ? State::WaitInLine : State::GoToTable;
        case State::GetFood: co_await TakeServing(kFood); co_return State::ChooseFoodLine;
        case State::GoToTable:
            co_await GoToTable(drinking ? BotLocationType::BarTable : BotLocationType::Table, kBesideSeat);
            co_return drinking ? State::Drink : State::Eat;
        case State::Eat:
            co_await EatAtTable(EatingSeconds(kLeastEatingSeconds, kExtraEatingSeconds));
            co_return State::Pay;
        case State::Pay:
            co_await Pay(table->Owner().Parent());
            co_return drinking ? State::LeaveTip : State::ChooseDrinkLine;
        case State::ChooseDrinkLine: co_return co_await ChooseDrinkLine();
        case State::GetDrink: co_return co_await GetDrink();
        case State::Drink: co_await DrinkAtTable(kDrinkingSeconds); co_return State::Pay;
        case State::LeaveTip: co_await LeaveTip(); break;
    }
    co_return current;
}

Task<BuffetCustomerState> BuffetCustomer::WaitForTurn() {
    // With neither flag set this is the plate line and leads to GetPlate. With hasFirstItem alone
    // it is a food line, and once drinking is set as well it is the bar.
    co_await WaitInLine(!hasFirstItem ? kPlateLineSpeech : drinking ? kDrinkLineSpeech : kFoodLineSpeech);
    if (drinking) co_return State::GetDrink;
    co_return hasFirstItem ? State::GetFood : State::GetPlate;
}

Task<BuffetCustomerState> BuffetCustomer::ChooseDrinkLine() {
    const Ref<LineManager> line = BuffetCustomerManager::Instance->GetDrinkLineManager();
    if (!line) co_return State::LeaveTip;
    // Set before joining the line, because WaitForTurn, GoToTable and Pay all read it from here
    // on.
    drinking = true;
    co_await GoToLine(line);
    co_return State::WaitInLine;
}

Task<BuffetCustomerState> BuffetCustomer::GetDrink() {
    co_await GetItem(kDrink);
    // The customer keeps its place in line until the wait for a bar table is over, and only then
    // walks off with the drink.
    co_await WaitForBarTable();
    co_await Seconds(kPauseWithDrink);
    LeaveLine();
    co_return State::GoToTable;
}

}  // namespace sh
