/*
 * Takes a juice bar customer through one visit, from the line to the counter, to a place to drink
 * and then to payment. Each state runs one routine and names the next, without branches or a
 * second round. The place in line is held from ChooseDrinkLine until GetDrink gives it up, and the
 * juice is carried from GetDrink until Drink destroys it.
 */
#include "game/restaurants/tutorial/tutorial_customer.h"

#include "engine/animation/animator.h"
#include "game/agents/customers/line_manager.h"
#include "game/foundation/session/game_handler.h"
#include "game/restaurants/tutorial/tutorial_customer_manager.h"

namespace sh {

SH_COMPONENT(TutorialCustomer);

namespace {

using Moment = CustomerSpeechMomentType;

constexpr LineSpeech kJuiceLineSpeech{.later = Moment::WaitingDrinkLong, .laterDelay = 5, .quietDelay = 1};
constexpr float kPauseAtCounter = 0.2f;
constexpr float kDrinkingSeconds = 2.5f;

}  // namespace

Task<TutorialCustomerState> TutorialCustomer::RunState(State current) {
    switch (current) {
        case State::Begin: co_return State::ChooseDrinkLine;
        case State::ChooseDrinkLine:
        case State::GoToLineManager: co_await ChooseDrinkLine(); co_return State::WaitInLine;
        case State::WaitInLine: co_await WaitInLine(kJuiceLineSpeech); co_return State::GetDrink;
        case State::GetDrink: co_await GetDrink(); co_return State::GoToSomewhere;
        case State::GoToSomewhere:
            co_await GoTo(TutorialCustomerManager::Instance->GetDrinkinkPosition());
            co_return State::Drink;
        case State::Drink: co_await Drink(); co_return State::Pay;
        case State::Pay: co_await PayAndLeave(); co_return State::Pay;
    }
}

Routine TutorialCustomer::ChooseDrinkLine() {
    const Ref<LineManager> line = TutorialCustomerManager::Instance->GetDrinkLineManager();
    if (!line) {
        Log::Error("TutorialCustomer: Could not find next drink line manager");
        co_return Leave();
    }
    co_await GoToLine(line);
}

Routine TutorialCustomer::GetDrink() {
    co_await GetItem({.name = "a drink"});
    co_await Seconds(kPauseAtCounter);
    // The place is given up only after the short pause, so the customer still holds the counter
    // for 0.2 seconds with the juice in hand.
    LeaveLine();
}

Routine TutorialCustomer::Drink() {
    StandStill();
    animator->Play("DrinkStanding");
    Say(Moment::Drinking);
    TakeStackInHand();
    co_await Seconds(kDrinkingSeconds);
    // The juice has to last through the drinking time. It can go before Pay, because the payment
    // is worked out from `orderValue` and not from the item.
    DestroyCarried();
    GetUp();
    Say(Moment::None);
}

// The cast drops any fraction: with a reward modifier of 10, orders worth 50 and 59 both come to
// 5, and Pay is given 4. Leave comes last, once the payment has finished.
Routine TutorialCustomer::PayAndLeave() {
    // One piece for each reward modifier that the juice is worth.
    co_await Pay(Owner(), static_cast<int>(static_cast<double>(orderValue) / GameHandler::GetRewardModifier()) - 1);
    Leave();
}

}  // namespace sh
