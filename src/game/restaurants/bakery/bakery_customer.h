#pragma once

#include "game/agents/customers/restaurant_customer.h"

namespace sh {

enum class BakeryCustomerState {
    Begin,
    GetCoffee,
    ChooseFoodLine,
    GetFood,
    GoToTable,
    DrinkAndEat,
    ChooseIcecreamLine,
    GetIcecream,
    Pay,
    LeaveTip,
};

/// Takes a coffee and one pastry from each counter that has some, has them at a table and pays there; then buys an ice
/// cream for the way if that counter is open, and may leave a tip.
class BakeryCustomer : public CustomerRoute<BakeryCustomerState> {
public:
    Ref<LineManager> coffeeLineManager;  ///< Given by the manager.

private:
    Task<State> RunState(State current) override;
    Task<State> ChooseFoodLine();
    Task<State> ChooseIcecreamLine();
    Routine DrinkAndEat();
    Routine Drink();
    Routine Eat();

    bool gettingIcecream = false;  ///< It has left its table for the ice-cream counter.
};

}  // namespace sh
