/*
 * Registers the dining room's lines and fills the coffee line on request, putting each placed
 * customer in Begin so that it queues like the others.
 */
#include "game/restaurants/bakery/bakery_customer_manager.h"

#include "game/agents/customers/line_manager.h"

namespace sh {

SH_COMPONENT(BakeryCustomerManager);

void BakeryCustomerManager::Describe(Fields& fields) {
    DiningRoom::Describe(fields);
    fields.Required("coffeeLineManager", coffeeLineManager).Optional("icecreamLine", icecreamLine);
}

void BakeryCustomerManager::Prepopulate(int count) {
    for (int i = 0; i < count; ++i) {
        PlaceCustomerAt(coffeeLineManager).As<BakeryCustomer>()->SetState(BakeryCustomerState::Begin);
    }
}

}  // namespace sh
