#pragma once

#include "game/agents/customers/restaurant_customer.h"

namespace sh {

enum class BuffetCustomerState {
    Begin,
    GoToLineManager,
    WaitInLine,
    GetPlate,
    GoToTable,
    ChooseFoodLine,
    GetFood,
    Eat,
    ChooseDrinkLine,
    GetDrink,
    Drink,
    Pay,
    LeaveTip,
};

/// Takes a plate, helps itself along the food counters, eats and pays; then has a drink at the bar if that is open,
/// pays again, and may leave a tip.
class BuffetCustomer : public CustomerRoute<BuffetCustomerState> {
public:
    Ref<LineManager> platesLineManager;  ///< Given by the manager.

private:
    Task<State> RunState(State current) override;
    Task<State> WaitForTurn();
    Task<State> ChooseDrinkLine();
    Task<State> GetDrink();

    bool drinking = false;  ///< It has finished its meal and gone to the bar.
};

}  // namespace sh
