/*
 * Puts copies of a prefab into a source, a sink or both. Seed does this once, while TopUpTo keeps
 * a running total so that repeated calls add only the difference.
 */
#include "game/items/stacks/add_initial_items.h"

#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(AddInitialItems);

void AddInitialItems::Describe(Fields& fields) {
    fields.Optional("count", count)
        .Required("itemPrefab", itemPrefab)
        .Optional("itemSource", itemSource)
        .Optional("itemSink", itemSink);
}

void AddInitialItems::OnCreate() {
    if (!itemSource) itemSource = Get<ItemSource>();
    if (!itemSink) itemSink = Get<ItemSink>();
}

Routine AddInitialItems::Seed() {
    // By then a lock has hidden the object if it is going to, and the seeding waits for the reveal.
    co_await NextFrame();
    // Set after the wait, so a seeding stopped before this point is tried again at the next
    // enabling.
    if (std::exchange(added, true)) co_return;
    if (!itemSource && !itemSink) Log::Warning("No target item source found on {}", Owner().name);
    AddItemsNow(count);
}

void AddInitialItems::AddItemsNow(int countToAdd) {
    for (int i = 0; i < countToAdd; ++i) AddItem();
}

void AddInitialItems::TopUpTo(int total) {
    // With count 3, TopUpTo(5) adds 2, a second TopUpTo(5) adds 5 - 3 - 2 = 0, and TopUpTo(7) then
    // adds 2.
    const int missing = std::max(total - count - toppedUp, 0);
    toppedUp += missing;
    AddItemsNow(missing);
}

void AddInitialItems::AddItem() {
    // With both targets set, each gets its own copy, so a count of 3 makes 6 items.
    if (itemSource) itemSource->AddItem(MakeItem(itemSource->Owner(), itemSource->Owner()), ItemStack::kTop, true);
    if (itemSink) itemSink->AddItem(true, MakeItem(*itemSink->itemTargetLocation, itemSink->Owner()), true);
}

Ref<Item> AddInitialItems::MakeItem(const Object& place, Object& parent) const {
    const Ref<Item> item = itemPrefab->Copy(place.Position(), place.Rotation(), parent);
    if (const auto leftovers = item.As<ItemWithEffect>()) leftovers->StopFlies();
    return item;
}

}  // namespace sh
