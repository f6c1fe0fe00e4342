#pragma once

#include <vector>

#include "game/agents/customers/base_customer.h"
#include "game/foundation/core/singleton.h"
#include "game/items/zones/table_counter.h"

namespace sh {

class ObjectPooler;

/// Brings customers in from the street at the restaurant's rate, while the lobby line has room, and keeps track of
/// them.
class CustomerSpawner : public Component, public ICustomerCountProvider {
public:
    Ref<BaseCustomer> customerPrefab;
    Ref<Object> spawnLocation;
    Ref<Object> leaveLocation;
    float spawnOffsetRadius = 5;
    int initialCustomers = 0;       ///< These come together, whatever room the lobby has.
    bool prePopulate = true;        ///< Whether some are already inside when the scene opens, where the restaurant can.
    bool useRandomMaterial = true;  ///< Hair styles go round in turn, so that neighbours never match.
    bool useRandomColor = true;     ///< Likewise the colours of tops.
    Ref<ObjectPooler> moneyPooler;
    Ref<LineManager> lobbyLineManager;

    void Describe(Fields& fields) override;

    /// The admission rule, asked by the head of the lobby line.
    virtual bool CanTakeCustomer() = 0;
    /// While this is 0, nobody more comes.
    virtual float GetTargetCustomersPerMinute() const = 0;

    int GetUnreservedCustomersInRestaurant() const override;
    /// Oldest first.
    const std::vector<Ref<BaseCustomer>>& Customers() const { return customers; }

    /// How many have paid since the scene opened.
    int CustomersServed() const { return customersServed; }
    void CountServed() { ++customersServed; }

protected:
    void OnStart() override;

    /// A new customer in the street, who does nothing until it is started.
    Ref<BaseCustomer> CreateCustomer();
    virtual void Introduce(BaseCustomer& /*customer*/) {}

private:
    Routine Spawn();
    void Dress(CustomerLook& look);
    void OnCustomerRemoved(Ref<Component> removed);
    int GetPriority();
    void ReleasePriority(int priority);

    std::vector<Ref<BaseCustomer>> customers;
    int randomMaterialIndex = 0;
    int randomColorIndex = 0;
    std::vector<int> agentPriories;
    int customersServed = 0;
};

/// Base of a restaurant's customer manager `T`, whose customers are `CustomerT`s. One with tables builds on
/// `DiningRoom`.
template <class T, class CustomerT, class Base = CustomerSpawner>
class CommonCustomerManager : public SingletonMonoBehavior<T, Base> {
protected:
    /// Gives a new customer the restaurant's own references.
    virtual void SetCustomer(CustomerT& /*customer*/) {}

private:
    void Introduce(BaseCustomer& customer) final { SetCustomer(dynamic_cast<CustomerT&>(customer)); }
};

}  // namespace sh
