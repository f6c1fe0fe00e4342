#pragma once

#include "game/agents/customers/dining_room.h"
#include "game/restaurants/buffet/buffet_customer.h"

namespace sh {

/// The buffet's dining room: a plate counter, the food counters and, once it is built, the bar.
class BuffetCustomerManager : public CommonCustomerManager<BuffetCustomerManager, BuffetCustomer, DiningRoom> {
public:
    Ref<LineManager> platesLineManager;
    Ref<LineManager> drinkLine;

    void Describe(Fields& fields) override;

    bool CanTakeCustomer() override { return HasRoomFor(*platesLineManager); }
    /// None while the bar is not built or its line is full.
    Ref<LineManager> GetDrinkLineManager() const;

private:
    void SetCustomer(BuffetCustomer& customer) override { customer.platesLineManager = platesLineManager; }
    void Prepopulate(int count) override;
};

}  // namespace sh
