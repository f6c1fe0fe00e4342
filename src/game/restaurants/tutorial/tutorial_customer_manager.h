#pragma once

#include <vector>

#include "game/agents/customers/common_customer_manager.h"
#include "game/restaurants/tutorial/tutorial_customer.h"

namespace sh {

/// Spreads the juice bar's customers over its counters, and finds each a place to drink.
class TutorialCustomerManager : public CommonCustomerManager<TutorialCustomerManager, TutorialCustomer> {
public:
    std::vector<Ref<LineManager>> foodLines;  ///< Each is a child of its counter.
    // Opposite corners of the drinking area, which grows along +x at the last level.
    Ref<Object> topLeft;
    Ref<Object> bottomRight;

    void Describe(Fields& fields) override;

    bool CanTakeCustomer() override { return static_cast<bool>(GetDrinkLineManager()); }
    /// The more juice stands on the counters, the more come.
    float GetTargetCustomersPerMinute() const override;

    /// The next open line in turn, if there is one. Every call moves the turn on.
    Ref<LineManager> GetDrinkLineManager();
    /// A random place in the drinking area, away from other customers if it can find one.
    Vec3 GetDrinkinkPosition() const;

private:
    void OnStart() override;
    void OnLevelUpEnd();

    int foodLineIndex = 0;
};

}  // namespace sh
