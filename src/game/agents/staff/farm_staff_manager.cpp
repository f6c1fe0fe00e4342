/*
 * Gathers the item sources under each configured root by kind at start, then answers requests with
 * an active one.
 */
#include "game/agents/staff/farm_staff_manager.h"

#include "game/agents/round_robin.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(FarmStaffManager);

void FarmStaffManager::OnStart() {
    for (const auto& [itemType, root] : farmStaffManagerData) {
        // Roots of the same kind add to one list. Inactive beds are included because activity is
        // tested at each request.
        std::ranges::copy(root->GetAllInChildren<ItemSource>(Inactive::Include),
                          std::back_inserter(ingredientSources[itemType]));
    }
}

Ref<ItemSource> FarmStaffManager::GetSourceWithType(ItemType type) const {
    const auto found = ingredientSources.find(type);
    if (found == ingredientSources.end()) {
        Log::Error("No source found for type: {}", EnumName(type));
        return {};
    }
    const auto& beds = found->second;
    // The random start spreads workers over the beds.
    return FirstFrom(beds, Random::Range(0, static_cast<int>(beds.size())), kIsActive);
}

}  // namespace sh
