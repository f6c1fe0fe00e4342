#pragma once

#include <vector>

#include "game/foundation/core/singleton.h"

namespace sh {

class ItemSink;
class ItemSource;

/// Hands out the work of the drink bar.
class DrinkStaffManager : public SingletonMonoBehavior<DrinkStaffManager> {
public:
    Ref<Object> drinkServerCheckPoint;
    Ref<ItemSink> cleanCupSink;        ///< The drink machine's input.
    Ref<ItemSink> drinkCupSink;        ///< The drink counter.
    Ref<ItemSource> drinkCupSource;    ///< The drink machine's output.
    Ref<Object> drinkTableSourceRoot;  ///< Every item source below it is a table to clear.

    void Describe(Fields& fields) override;

    /// One of the restaurant's clean-plate sources that has a clean cup, if any has.
    Ref<ItemSource> GetNextCleanCupSource();
    /// The next table, whether or not it needs clearing.
    Ref<ItemSource> GetNextDrinkTableSource();
    const std::vector<Ref<ItemSource>>& GetDrinkTableSources() const { return drinkTableSources; }

private:
    void OnStart() override;

    int cleanCupSourceIndex = 0;
    std::vector<Ref<ItemSource>> drinkTableSources;
    int drinkTableSourcesIndex = 0;
};

}  // namespace sh
