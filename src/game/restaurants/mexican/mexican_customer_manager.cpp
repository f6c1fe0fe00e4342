/*
 * Accepts a seat only at a table, and refuses any other type.
 */
#include "game/restaurants/mexican/mexican_customer_manager.h"

namespace sh {

SH_COMPONENT(MexicanCustomerManager);

bool MexicanCustomerManager::AcceptsSeat(const BotLocation& seat) const {
    return seat.type == BotLocationType::Table;
}

}  // namespace sh
