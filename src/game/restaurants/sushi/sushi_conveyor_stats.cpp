/*
 * Reads one level of a belt, whose speed and tray capacity are required and whose price is
 * optional.
 */
#include "game/restaurants/sushi/sushi_conveyor_stats.h"

namespace sh {

SH_DATA_ASSET(SushiConveyorStats);

void SushiConveyorUpgradeData::Describe(Fields& fields) {
    fields.Optional("price2", price2).Required("beltSpeed", beltSpeed).Required("sinkCapacity", sinkCapacity);
}

}  // namespace sh
