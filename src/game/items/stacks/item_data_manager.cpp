/*
 * Resolves each row's reward once, on creation, into a map from which GetValue reads.
 */
#include "game/items/stacks/item_data_manager.h"

namespace sh {

SH_COMPONENT(ItemDataManager);

void ItemDataManager::OnCreate() {
    Instance = this;
    for (ItemData& row : itemValues) {
        // emplace keeps the first entry: rows worth 5 and then 8 for one kind give 5.
        if (itemValueDict.emplace(row.itemType, row.reward.Init().resolvedValue).second) continue;
        Log::Warning("ItemDataManager: {} has a second row, which is ignored", EnumName(row.itemType));
    }
}

std::int64_t ItemDataManager::GetValue(ItemType itemType) const {
    const auto found = itemValueDict.find(itemType);
    return found == itemValueDict.end() ? 0 : found->second;
}

}  // namespace sh
