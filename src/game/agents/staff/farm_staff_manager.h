#pragma once

#include <map>
#include <vector>

#include "game/foundation/core/singleton.h"
#include "game/items/stacks/item_type.h"

namespace sh {

class ItemSource;

struct FarmStaffManagerData {
    ItemType itemType = ItemType::Any;
    Ref<Object> farmRoots;  ///< Every item source below it gives this kind.

    void Describe(Fields& fields) { fields.Required("itemType", itemType).Required("farmRoots", farmRoots); }
};

/// Knows the beds in which each ingredient grows.
class FarmStaffManager : public SingletonMonoBehavior<FarmStaffManager> {
public:
    std::vector<FarmStaffManagerData> farmStaffManagerData;

    void Describe(Fields& fields) override { fields.Required("farmStaffManagerData", farmStaffManagerData); }

    /// Any active bed of that kind, ripe or not.
    Ref<ItemSource> GetSourceWithType(ItemType type) const;

private:
    void OnStart() override;

    std::map<ItemType, std::vector<Ref<ItemSource>>> ingredientSources;
};

}  // namespace sh
