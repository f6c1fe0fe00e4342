#pragma once

#include <vector>

#include "game/foundation/core/singleton.h"

namespace sh {

class ItemSource;
class WorkerConveyor;

/// Knows how much pizza is out, so that the kitchen does not make it at the cost of the dearer dishes.
class BuffetStaffManager : public SingletonMonoBehavior<BuffetStaffManager> {
public:
    int maxPizzas = 10;
    std::vector<Ref<ItemSource>> buffetTableSources;  ///< The food counters, the pizza counter first.
    Ref<WorkerConveyor> pizzaCooker;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// Counts the counter, the cooker's output and half of its second ingredient.
    bool HasEnoughPizza() const;
};

}  // namespace sh
