/*
 * Reads the dining room's settings, with the tea line as an optional one, and decides which seats
 * count as its own.
 */
#include "game/restaurants/sushi/sushi_customer_manager.h"

#include "game/agents/customers/line_manager.h"
#include "game/restaurants/sushi/sushi_conveyor.h"

namespace sh {

SH_COMPONENT(SushiCustomerManager);

void SushiCustomerManager::Describe(Fields& fields) {
    DiningRoom::Describe(fields);
    fields.Optional("bubbleTeaLine", bubbleTeaLine);
}

bool SushiCustomerManager::AcceptsSeat(const BotLocation& seat) const {
    // A bar table counts wherever it stands; other seats need a belt among their parents.
    return seat.type == BotLocationType::BarTable || seat.Owner().GetInParents<SushiConveyor>();
}

}  // namespace sh
