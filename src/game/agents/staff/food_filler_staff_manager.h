#pragma once

#include <vector>

#include "game/foundation/core/singleton.h"
#include "game/items/stacks/item_type.h"

namespace sh {

class GrowSource;
class ItemSink;
class ItemSource;
class StaffBase;

/// Hands out the counters that food fillers keep full, and knows where their food comes from.
class FoodFillerStaffManager : public SingletonMonoBehavior<FoodFillerStaffManager> {
public:
    std::vector<Ref<ItemSink>> foodSinks;
    Ref<Object> buffetFillerCheckPoint;
    bool customSources = false;  ///< Food comes from the two lists below, not from the restaurant's cookers.
    std::vector<Ref<ItemSource>> foodSources;
    std::vector<Ref<GrowSource>> growSources;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    Ref<ItemSink> GetNextFoodSink(StaffBase& staff);
    Ref<ItemSource> GetNextFoodSource(ItemType itemType) const;

private:
    Ref<ItemSource> FindCustomSource(ItemType itemType) const;

    int foodSinkIndex = 0;
};

}  // namespace sh
