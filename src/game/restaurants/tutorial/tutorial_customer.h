#pragma once

#include "game/agents/customers/restaurant_customer.h"

namespace sh {

enum class TutorialCustomerState {
    Begin,
    ChooseDrinkLine,
    GoToLineManager,  ///< Never entered: choosing a line includes the walk to it.
    WaitInLine,
    GetDrink,
    GoToSomewhere,
    Drink,
    Pay,
};

/// A juice bar customer: takes one juice, drinks it standing, pays on the spot and leaves.
class TutorialCustomer : public CustomerRoute<TutorialCustomerState> {
private:
    Task<State> RunState(State current) override;

    Routine ChooseDrinkLine();
    Routine GetDrink();
    Routine Drink();
    Routine PayAndLeave();
};

}  // namespace sh
