#pragma once

#include "game/agents/customers/restaurant_customer.h"

namespace sh {

enum class MexicanCustomerState {
    Begin,
    GoToLineManager,
    WaitInLine,
    GetPlate,
    GoToTable,
    ChooseFoodLine,
    GetFood,
    Eat,
    Pay,
    LeaveTip,
};

/// Takes a plate, helps itself along the food counters, eats for as long as its meal is large, pays, and may leave a
/// tip.
class MexicanCustomer : public CustomerRoute<MexicanCustomerState> {
public:
    Ref<LineManager> platesLineManager;  ///< Given by the manager.

private:
    Task<State> RunState(State current) override;
};

/// How long a customer sits over a meal with that bill. There is no upper limit.
float MexicanEatingSeconds(std::int64_t bill, double rewardModifier);

}  // namespace sh
