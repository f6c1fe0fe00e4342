#pragma once

#include "game/agents/customers/self_service_manager.h"
#include "game/restaurants/buffet/buffet_customer.h"

namespace sh {

/// The buffet's dining room: a plate counter, the food counters and, once it is built, the bar.
class BuffetCustomerManager : public SelfServiceManager<BuffetCustomerManager, BuffetCustomer> {
public:
    Ref<LineManager> drinkLine;

    void Describe(Fields& fields) override;

    /// None while the bar is not built or its line is full.
    Ref<LineManager> GetDrinkLineManager() const { return IfOpen(drinkLine); }
};

}  // namespace sh
