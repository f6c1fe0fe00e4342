/*
 * Takes a customer through its visit as a chain of states, each returning the next. Both kinds of
 * line share WaitInLine, where hasFirstItem tells a customer that has its plate from one that
 * still needs it. Choosing a line, waiting and taking food repeat until no further counter is
 * found.
 */
#include "game/restaurants/mexican/mexican_customer.h"

#include "game/foundation/session/game_handler.h"

namespace sh {

SH_COMPONENT(MexicanCustomer);

namespace {

constexpr Serving kFood{.maxItems = 2, .plenty = 13};
const Vec3 kBesideSeat{0, 0, 0.3f};

constexpr float kLeastEatingSeconds = 2;
/// For each reward modifier on the bill.
constexpr double kExtraEatingSeconds = 0.3;

}  // namespace

Task<MexicanCustomerState> MexicanCustomer::RunState(State current) {
    switch (current) {
        case State::Begin: co_return State::GoToLineManager;
        case State::GoToLineManager: co_await GoToLine(platesLineManager); co_return State::WaitInLine;
        case State::WaitInLine:
            co_await WaitInLine(hasFirstItem ? kFoodLineSpeech : kPlateLineSpeech);
            co_return hasFirstItem ? State::GetFood : State::GetPlate;
        case State::GetPlate: co_await GetPlate(); co_return State::ChooseFoodLine;
        case State::ChooseFoodLine: co_return co_await GoToNextFoodLine() ? State::WaitInLine : State::GoToTable;
        case State::GetFood: co_await TakeServing(kFood); co_return State::ChooseFoodLine;
        case State::GoToTable: co_await GoToTable(BotLocationType::Table, kBesideSeat); co_return State::Eat;
        case State::Eat:
            co_await EatAtTable(MexicanEatingSeconds(orderValue, GameHandler::GetRewardModifier()));
            co_return State::Pay;
        case State::Pay: co_await Pay(table->Owner().Parent()); co_return State::LeaveTip;
        case State::LeaveTip: co_await LeaveTip(); break;
    }
    // Only LeaveTip gets here; it has no successor and returns itself.
    co_return current;
}

float MexicanEatingSeconds(std::int64_t bill, double rewardModifier) {
    // A modifier below 1 would be cut to 0 and become the divisor.
    if (rewardModifier < 1) return kLeastEatingSeconds;
    // A bill of 25 at a modifier of 2.5 counts as 25 / 2 = 12.5, which makes 2 + 0.3 * 12.5 = 5.75
    // seconds.
    const double relativeBill = static_cast<double>(bill) / std::trunc(rewardModifier);
    return kLeastEatingSeconds + static_cast<float>(kExtraEatingSeconds * relativeBill);
}

}  // namespace sh
