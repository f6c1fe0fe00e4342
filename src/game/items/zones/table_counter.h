#pragma once

#include "engine/scene/component.h"

namespace sh {

class WorldText;

class ITableCountProvider {
public:
    virtual ~ITableCountProvider() = default;

    /// The seats that nobody has reserved.
    virtual int GetSpaceInRestaurant() const = 0;
};

class ICustomerCountProvider {
public:
    virtual ~ICustomerCountProvider() = default;

    /// The customers who have come in and have no seat yet.
    virtual int GetUnreservedCustomersInRestaurant() const = 0;
};

/// Keeps a sign up to date with the number of free tables.
class TableCounter : public Component {
public:
    Ref<WorldText> textMesh;
    Ref<ICustomerCountProvider> customerCountProvider;
    Ref<ITableCountProvider> tableCountProvider;

    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    std::optional<int> lastValue;
};

}  // namespace sh
