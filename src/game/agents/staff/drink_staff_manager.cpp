/*
 * Finds clean cups and drink tables by turn, with an index for each that its workers share. The
 * cups come from the plate sources of CommonStaffManager, which must therefore exist before a cup
 * is asked for.
 */
#include "game/agents/staff/drink_staff_manager.h"

#include "game/agents/round_robin.h"
#include "game/agents/staff/common_staff_manager.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(DrinkStaffManager);

void DrinkStaffManager::Describe(Fields& fields) {
    fields.Optional("drinkServerCheckPoint", drinkServerCheckPoint)
        .Optional("cleanCupSink", cleanCupSink)
        .Optional("drinkCupSink", drinkCupSink)
        .Optional("drinkCupSource", drinkCupSource)
        .Optional("drinkTableSourceRoot", drinkTableSourceRoot);
}

void DrinkStaffManager::OnStart() {
    if (drinkTableSourceRoot) drinkTableSources = drinkTableSourceRoot->GetAllInChildren<ItemSource>(Inactive::Include);
}

Ref<ItemSource> DrinkStaffManager::GetNextCleanCupSource() {
    const auto hasCup = [](const auto& source) { return kIsActive(source) && source->CanPickUp(ItemType::CleanCup); };
    // The list is shared with the plate workers but the index is not, so looking for cups does not
    // disturb their turns.
    const auto found = FirstFrom(CommonStaffManager::Instance->cleanPlateSources, cleanCupSourceIndex, hasCup);
    if (found) ++cleanCupSourceIndex;
    return found;
}

Ref<ItemSource> DrinkStaffManager::GetNextDrinkTableSource() {
    constexpr size_t kSafetyCount = 50;
    // Without this, the fallback at the end would pick from an empty list.
    if (drinkTableSources.empty()) return {};
    if (const auto table = NextInTurn(drinkTableSources, drinkTableSourcesIndex, kIsActive, kSafetyCount)) return table;
    Log::Error("GetNextDrinkTableSource: safetyCount >= 50");
    // When no active table turned up within the limit, the next one is handed out even if it is
    // inactive.
    return InTurn(drinkTableSources, drinkTableSourcesIndex++);
}

}  // namespace sh
