/*
 * Offers items for pick-up and, if set to, refills itself from a prefab. One routine checks for
 * room at a steady interval, and each copy enters through AddItem like an item delivered from
 * outside. Items in flight count towards maxItems, but only landed ones can be picked up.
 */
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(ItemSource);

void ItemSource::Describe(Fields& fields) {
    ItemStation::Describe(fields);
    fields.Optional("onlyForBots", onlyForBots)
        .Optional("itemStackLocation", itemStackLocation)
        .Optional("maxItems", maxItems)
        .Optional("spawnAutomatically", spawnAutomatically)
        .Optional("itemPrefab", itemPrefab)
        .Optional("spawnLocation", spawnLocation)
        .Optional("itemSpawnDelay", itemSpawnDelay);
}

void ItemSource::Check(Problems& problems) {
    if (!spawnAutomatically || itemPrefab) return;
    problems.Add(Origin(), fmt::format("{} needs an itemPrefab, or spawnAutomatically: false", Owner().Path()));
}

void ItemSource::OnCreate() {
    if (!itemStackLocation) itemStackLocation = Owner();
    // This fallback needs itemStackLocation, so that one is settled first.
    if (!spawnLocation) spawnLocation = itemStackLocation;
    itemStack.Init(itemStackLocation, itemStackType, itemStackTransformType);
}

void ItemSource::OnEnable() {
    ItemStation::OnEnable();
    // The first enabling comes before OnStart and must not spawn yet. Later ones start the routine
    // again if it has stopped.
    if (hasStarted) KeepSpawning();
}

void ItemSource::OnStart() {
    ItemStation::OnStart();
    hasStarted = true;
    KeepSpawning();
}

void ItemSource::KeepSpawning() {
    // The check for a running routine prevents two loops from spawning side by side.
    if (spawnAutomatically && !spawning.IsRunning()) spawning = Run(Spawn());
}

Routine ItemSource::Spawn() {
    while (true) {
        // The first copy comes at once. With a delay of 2 and room for three, copies appear at
        // about 0, 2 and 4 seconds; after that the loop goes on checking until there is room.
        if (CanReceive()) SpawnItem();
        co_await Seconds(itemSpawnDelay);
    }
}

void ItemSource::SpawnItem() {
    AddItem(itemPrefab->Copy(spawnLocation->Position(), itemStackLocation->Rotation(), Owner()));
    OnItemSpawned.Emit();
}

void ItemSource::AddItem(Ref<Item> item, int index, bool teleport) {
    itemStack.AddItemToStack(item, index, teleport);
    RefreshCapacityText();
    // The count already includes the item just added, so the sign is requested while the last one
    // is still flying.
    SetMax(!CanReceive());
}

Ref<Item> ItemSource::PickUpItem(bool isBot, int index) {
    if (!CanPickUp()) return {};
    const Ref<Item> item = itemStack.RemoveItemFromStack(index);
    RefreshCapacityText();
    SetMax(false);
    // Listeners hear of the pick-up before PickedUp changes the item itself, for example by
    // stopping its flies.
    OnItemPickup.Emit(item);
    ReportUse(isBot);
    item->PickedUp();
    return item;
}

Ref<Item> ItemSource::PickUpItem(bool isBot, ItemType itemType) {
    const std::optional<int> index = itemStack.IndexOf(itemType);
    // The search starts at the top and sees landed items only; the index goes straight to the
    // other overload while it is still valid.
    return index ? PickUpItem(isBot, *index) : nullptr;
}

}  // namespace sh
