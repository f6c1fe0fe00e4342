#pragma once

#include "game/agents/customers/self_service_manager.h"
#include "game/restaurants/mexican/mexican_customer.h"

namespace sh {

/// The Mexican restaurant's dining room: a plate counter, the food counters and tables, but no bar.
class MexicanCustomerManager : public SelfServiceManager<MexicanCustomerManager, MexicanCustomer> {
private:
    bool AcceptsSeat(const BotLocation& seat) const override;
};

}  // namespace sh
