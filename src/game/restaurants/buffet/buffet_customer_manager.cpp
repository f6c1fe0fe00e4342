/*
 * Adds the drink line, which may be left out, to the base class's fields.
 */
#include "game/restaurants/buffet/buffet_customer_manager.h"

namespace sh {

SH_COMPONENT(BuffetCustomerManager);

void BuffetCustomerManager::Describe(Fields& fields) {
    SelfServiceManager::Describe(fields);
    fields.Optional("drinkLine", drinkLine);
}

}  // namespace sh
