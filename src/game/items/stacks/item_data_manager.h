#pragma once

#include <map>

#include "game/foundation/core/singleton.h"
#include "game/foundation/stats/price.h"
#include "game/items/stacks/item_type.h"

namespace sh {

struct ItemData {
    ItemType itemType = ItemType::Any;
    Reward reward;

    void Describe(Fields& fields) { fields.Required("itemType", itemType).Required("reward", reward); }
};

/// What customers pay for each kind of item. The values are fixed when the scene starts.
class ItemDataManager : public SingletonMonoBehavior<ItemDataManager> {
public:
    std::vector<ItemData> itemValues;

    void Describe(Fields& fields) override { fields.Optional("itemValues", itemValues); }

    /// 0 for a kind without a row.
    std::int64_t GetValue(ItemType itemType) const;

private:
    void OnCreate() override;

    std::map<ItemType, std::int64_t> itemValueDict;
};

}  // namespace sh
