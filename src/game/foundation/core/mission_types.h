#pragma once

namespace sh {

/// What a mission asks for. The numbers are saved.
enum class MissionType {
    Collect,
    Serve,
    GetMoney,
    SpendMoney,
    Unlock,
    Upgrade,
    Promote,
    Hire,
    UpgradeSpeed,
    UpgradeStackSize,
    UpgradeStackingSpeed,
    UpgradeStaffSpeed,
    UpgradeStaffStackSize,
};

/// What a mission wants unlocked, upgraded or hired. The numbers are saved.
enum class MissionTargetType {
    Dishwasher,
    FoodSource,
    Cooker,
    DrinkFiller,
    DrinkFiller2,
    Table,
    BarTable,
    PlateStaff,
    TableStaff,
    CookStaff,
    ServerStaff,
    DrinkStaff,
    CookerWorker,
    SushiConveyor,
    SushiConveyorPiece,
    AnyStaff,
};

}  // namespace sh
