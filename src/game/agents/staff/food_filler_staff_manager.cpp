/*
 * Chooses which counter a worker fills next and where a kind of food is fetched. Counters are
 * dealt out by turn from the worker's own area if areas are in use. Food comes either from the
 * cookers of CommonStaffManager or from the custom lists, and a failed lookup in one never falls
 * back to the other.
 */
#include "game/agents/staff/food_filler_staff_manager.h"

#include "game/agents/round_robin.h"
#include "game/agents/staff/common_staff_manager.h"
#include "game/agents/staff/staff_area_prioritizer_manager.h"
#include "game/items/machines/grow_source.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(FoodFillerStaffManager);

namespace {

/// The most counters that one search looks at.
constexpr size_t kSafetyCount = 20;

}  // namespace

void FoodFillerStaffManager::Describe(Fields& fields) {
    fields.Required("foodSinks", foodSinks)
        .Optional("buffetFillerCheckPoint", buffetFillerCheckPoint)
        .Optional("customSources", customSources)
        .Optional("foodSources", foodSources)
        .Optional("growSources", growSources);
}

void FoodFillerStaffManager::Check(Problems& problems) {
    // A longer list is reported because one search could not reach all of its counters.
    if (foodSinks.size() > kSafetyCount) problems.Add(Origin(), fmt::format("more than {} foodSinks", kSafetyCount));
}

Ref<ItemSink> FoodFillerStaffManager::GetNextFoodSink(StaffBase& staff) {
    const auto prioritizer = StaffAreaPrioritizerManager::Instance;
    const auto sinks = prioritizer ? prioritizer->GetPrioritizedFoodSinks(foodSinks, staff) : foodSinks;
    if (sinks.empty()) return {};
    // Looks at 19 counters at most; the fallback below hands out one more without testing whether
    // it is active. The index is shared by all workers, even where their areas give lists of
    // different lengths.
    if (const auto sink = NextInTurn(sinks, foodSinkIndex, kIsActive, kSafetyCount - 1)) return sink;
    Log::Error("GetNextFoodSink: Safety count reached 0");
    return InTurn(sinks, foodSinkIndex++);
}

Ref<ItemSource> FoodFillerStaffManager::GetNextFoodSource(ItemType itemType) const {
    if (customSources) return FindCustomSource(itemType);
    for (const auto& cooker : CommonStaffManager::Instance->allCookers) {
        // Matches what the cooker makes, not its ingredients, and takes the first match whether or
        // not it has food ready.
        if (cooker && cooker->newItem->itemType == itemType) return cooker->source;
    }
    Log::Error("No food source with item type {}", EnumName(itemType));
    return {};
}

Ref<ItemSource> FoodFillerStaffManager::FindCustomSource(ItemType itemType) const {
    // Fixed sources take precedence over beds, even when they are empty at the moment.
    for (const auto& source : foodSources) {
        if (source && source->itemPrefab && source->itemPrefab->itemType == itemType) return source;
    }
    const auto beds = AllThat(growSources, [&](const auto& bed) { return bed && bed->GetItemType() == itemType; });
    // Only having no bed of this kind is an error. Having none that is ripe is normal and gives an
    // empty answer without a log entry.
    if (beds.empty()) {
        Log::Error("No custom food source with item type {}", EnumName(itemType));
        return {};
    }
    const auto isRipe = [](const auto& bed) { return bed->itemSource->CanPickUp(); };
    // A lone bed is returned ripe or not, while among several only a ripe one will do. With three
    // unripe beds the answer is none; with one unripe bed it is that bed.
    const auto bed = beds.size() == 1 ? beds.front() : AnyThat(beds, isRipe);
    return bed ? bed->itemSource : Ref<ItemSource>();
}

}  // namespace sh
