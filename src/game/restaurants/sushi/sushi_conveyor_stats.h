#pragma once

#include "game/foundation/stats/stat_priced_base.h"

namespace sh {

/// One level of a sushi belt.
struct SushiConveyorUpgradeData {
    Price price2;
    float beltSpeed = 0;   ///< Units a second.
    int sinkCapacity = 0;  ///< Of the plate tray, and of the food tray.

    void Describe(Fields& fields);
};

using SushiConveyorSavedData = PricedUpgradeSavedData;

class SushiConveyorStats : public StatPricedBase<SushiConveyorUpgradeData, SushiConveyorSavedData> {
public:
    float GetBeltSpeed() const { return CurrentRow().beltSpeed; }
    int GetSinkCapacity() const { return CurrentRow().sinkCapacity; }

private:
    /// No older version of the game had belts.
    std::optional<SushiConveyorSavedData> LoadLegacy() const override { return std::nullopt; }
};

}  // namespace sh
