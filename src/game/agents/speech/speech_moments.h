#pragma once

namespace sh {

/// What a customer might remark on. Saves hold these numbers.
enum class CustomerSpeechMomentType {
    None,
    WaitingFood,
    WaitingPlateLong,
    WaitingFoodLong,
    WaitingDrinkLong,
    Eating,
    WaitingToGetInLong,
    Drinking,
    WaitingCoffee,
    WaitingDrink,
};

/// What a worker might remark on. Saves hold these numbers.
enum class StaffSpeechMomentType { None, Idle, NewCycle, GoTo };

}  // namespace sh
