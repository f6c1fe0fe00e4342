/*
 * Holds the steps shared by machines that combine several ingredients, each working on a list of
 * sink setups. A caller tests HasAllIngredients, calls Gather, and waits kGatherSeconds for the
 * moves to end. Setups and the capacities of a level are matched by index, so their order must
 * agree.
 */
#include "game/items/machines/recipe.h"

#include "engine/tween/tween.h"
#include "game/foundation/stats/machine_stats.h"
#include "game/items/stacks/item_sink.h"

namespace sh {

void SinkSetup::Describe(Fields& fields) {
    fields.Required("sink", sink).Optional("amountNeed", amountNeed).Optional("firstOffsetInRoot", firstOffsetInRoot);
}

namespace Recipe {

bool HasAllIngredients(std::span<const SinkSetup> setups) {
    // True for an empty list, whereas HasRoomForAny is false for one.
    return std::ranges::all_of(
        setups, [](const SinkSetup& setup) { return setup.sink->GetReadyItemCount() >= setup.amountNeed; });
}

bool HasRoomForAny(std::span<const SinkSetup> setups) {
    return std::ranges::any_of(setups, [](const SinkSetup& setup) { return setup.sink->CanReceiveAmount() > 0; });
}

void SetCapacities(std::span<const SinkSetup> setups, const std::vector<int>& capacities) {
    // Throws if the level lists fewer capacities than there are setups; surplus capacities are
    // ignored.
    for (std::size_t i = 0; i < setups.size(); ++i) setups[i].sink->SetCapacity(capacities.at(i));
}

Ref<Object> Gather(std::span<const SinkSetup> setups, Vec3 position, Object& machine) {
    const Ref<Object> set = Object::Create("Ingredients", machine);
    set->SetPosition(position);
    for (const SinkSetup& setup : setups) {
        for (int i = 0; i < setup.amountNeed; ++i) {
            // Each sink must hold its full amount by now, since the item is used without a test.
            const Ref<Item> item = setup.sink->GetItem(ItemStack::kBottom);
            // Parented before the move, because the place below is in the space of the set.
            item->Owner().SetParent(set);
            // Lines the items up backwards from the first offset: with a depth of 0.5, three items
            // lie 0, 0.5 and 1 behind it.
            const Vec3 place = setup.firstOffsetInRoot - kForward * item->size.z * static_cast<float>(i);
            LocalMoveTo(item->Owner(), place, kGatherSeconds);
        }
    }
    return set;
}

void Check(std::span<const SinkSetup> setups, std::span<const TransformerUpgradeData> levels, const Component& machine,
           Problems& problems) {
    const auto suits = [&](const TransformerUpgradeData& level) {
        if (level.baseDuration <= 0 || level.sourceCapacity < 1) return false;
        for (std::size_t i = 0; i < setups.size(); ++i) {
            // Needs of 3 and 3 against capacities of 4 and 2 fail at the second sink, which could
            // never hold enough for a dish.
            if (i >= level.sinkCapacities.size() || level.sinkCapacities[i] < setups[i].amountNeed) return false;
        }
        return true;
    };
    // An empty table passes, and a table with several bad levels is reported once.
    if (std::ranges::all_of(levels, suits)) return;
    problems.Add(machine.Origin(),
                 fmt::format("every level in the stats of {} needs a duration, room for a dish, and room for the "
                             "ingredients in each of {} sinks",
                             machine.Owner().Path(), setups.size()));
}

}  // namespace Recipe
}  // namespace sh
