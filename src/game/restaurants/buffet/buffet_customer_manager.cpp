#include "game/restaurants/buffet/buffet_customer_manager.h"

#include "game/agents/customers/line_manager.h"

namespace sh {

SH_COMPONENT(BuffetCustomerManager);

void BuffetCustomerManager::Describe(Fields& fields) {
    DiningRoom::Describe(fields);
    fields.Required("platesLineManager", platesLineManager).Optional("drinkLine", drinkLine);
}

Ref<LineManager> BuffetCustomerManager::GetDrinkLineManager() const {
    return drinkLine && drinkLine->IsOpen() ? drinkLine : nullptr;
}

void BuffetCustomerManager::Prepopulate(int count) {
    for (int i = 0; i < count; ++i) {
        const auto customer = PlaceCustomerWithPlate(*platesLineManager).As<BuffetCustomer>();
        if (!customer) return;
        customer->SetState(BuffetCustomerState::WaitInLine);
    }
}

}  // namespace sh
