#pragma once

namespace sh {

/// What a timed boost speeds up. The numbers are saved.
enum class BoostType {
    PlayerSpeed,
    PlayerStackingSpeed,
    PlayerStackSize,
    Machines,
    StaffSpeed,
    FoodPrice,
    CustomerSpeed
};

}  // namespace sh
