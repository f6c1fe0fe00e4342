#pragma once

#include "game/agents/customers/dining_room.h"
#include "game/restaurants/bakery/bakery_customer.h"

namespace sh {

/// The bakery's dining room: the coffee counter, the pastry counters and, once it is built, the ice-cream counter.
class BakeryCustomerManager : public CommonCustomerManager<BakeryCustomerManager, BakeryCustomer, DiningRoom> {
public:
    Ref<LineManager> coffeeLineManager;
    Ref<LineManager> icecreamLine;

    void Describe(Fields& fields) override;

    bool CanTakeCustomer() override { return HasRoomFor(*coffeeLineManager); }
    /// None while the counter is not built or its line is full. Its stock plays no part.
    Ref<LineManager> GetIcecreamLineManager() const { return IfOpen(icecreamLine); }

private:
    void SetCustomer(BakeryCustomer& customer) override { customer.coffeeLineManager = coffeeLineManager; }
    void Prepopulate(int count) override;
    bool AcceptsSeat(const BotLocation& seat) const override { return seat.type == BotLocationType::Table; }
};

}  // namespace sh
