#pragma once

#include "game/agents/customers/dining_room.h"
#include "game/agents/customers/line_manager.h"
#include "game/agents/customers/restaurant_customer.h"

namespace sh {

/// The customer manager of a restaurant where one takes a plate and helps oneself. `CustomerT` has a
/// `platesLineManager`, and a state `WaitInLine`.
template <class T, class CustomerT>
class SelfServiceManager : public CommonCustomerManager<T, CustomerT, DiningRoom> {
public:
    Ref<LineManager> platesLineManager;

    void Describe(Fields& fields) override {
        DiningRoom::Describe(fields);
        fields.Required("platesLineManager", platesLineManager);
    }

    bool CanTakeCustomer() override { return this->HasRoomFor(*platesLineManager); }

private:
    void SetCustomer(CustomerT& customer) override { customer.platesLineManager = platesLineManager; }

    void Prepopulate(int count) override {
        for (int i = 0; i < count; ++i) {
            const Ref<RestaurantCustomer> customer = this->PlaceCustomerWithPlate(*platesLineManager);
            if (!customer) return;
            customer.As<CustomerT>()->SetState(CustomerT::State::WaitInLine);
        }
    }
};

}  // namespace sh
