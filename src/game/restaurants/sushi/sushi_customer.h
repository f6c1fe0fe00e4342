#pragma once

#include "game/agents/customers/restaurant_customer.h"

namespace sh {

class SushiConveyor;

enum class SushiCustomerState {
    Begin,
    ChooseTable,
    GoToTable,
    WaitForFood,
    GetFood,
    Eat,
    ChooseTeaLine,
    GoToTeaLine,
    WaitInLine,
    GetTea,
    DrinkTea,
    Pay,
    LeaveTip,
};

/// Sits down at a belt, eats the first dish that comes by and pays; then has a bubble tea if that counter is open, pays
/// again, and may leave a tip.
class SushiCustomer : public CustomerRoute<SushiCustomerState> {
private:
    Task<State> RunState(State current) override;
    void ChooseTable();
    Routine WaitForFood();
    Task<State> GetFood();
    Routine Eat();
    Task<State> ChooseTeaLine();
    Routine GetTea();

    Ref<SushiConveyor> sushiConveyor;
    Ref<Object> foodItem;  ///< The dish it has taken: a plate with its sushi.
    Ref<LineManager> teaLine;
    bool drinkingTea = false;
};

}  // namespace sh
