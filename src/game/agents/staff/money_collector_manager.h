#pragma once

#include <vector>

#include "game/foundation/core/singleton.h"

namespace sh {

class MoneyPile;

/// Tells the money collectors where to look, and where to bring what they find.
class MoneyCollectorManager : public SingletonMonoBehavior<MoneyCollectorManager> {
public:
    Ref<MoneyPile> moneyPile;
    std::vector<Ref<Object>> moneyCheckLocations;  ///< Searched in this order.

    void Describe(Fields& fields) override;

    /// Puts the places nearest to the pile first.
    void ArrangeMoneyCheckLocationsByDistance();
};

}  // namespace sh
