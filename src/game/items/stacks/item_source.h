#pragma once

#include "game/items/stacks/item_station.h"

namespace sh {

/// A pick-up point: a stack from which characters take items, and which may refill itself from a template.
class ItemSource : public ItemStation {
public:
    bool onlyForBots = false;       ///< The player's stack ignores it.
    Ref<Object> itemStackLocation;  ///< The stack's root; the source's own object unless set.
    int maxItems = 1;
    bool spawnAutomatically = true;
    Ref<Item> itemPrefab;
    Ref<Object> spawnLocation;  ///< Where copies appear; the stack's root unless set.
    float itemSpawnDelay = 2;

    Signal<> OnItemSpawned;
    /// Raised while the item still lies where it was.
    Signal<Ref<Item>> OnItemPickup;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// Neither of these looks at the capacity: ask `CanReceive` first.
    void AddItem(Ref<Item> item, int index = ItemStack::kTop, bool teleport = false);
    void SpawnItem();

    /// Hands over the landed item at `index`, or nothing when none has landed.
    Ref<Item> PickUpItem(bool isBot, int index);
    /// Hands over the highest landed item of that kind, if there is one.
    Ref<Item> PickUpItem(bool isBot, ItemType itemType);

    bool CanPickUp() const { return GetReadyCount() > 0; }
    bool CanPickUp(ItemType itemType) const { return itemStack.ContainsType(itemType, false); }
    bool CanReceive() const { return GetAllItemCount() < maxItems; }
    int GetReadyCount() const { return itemStack.GetReadyItemCount(); }
    int GetAllItemCount() const { return itemStack.GetAllItemCount(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    int& Capacity() override { return maxItems; }

    void KeepSpawning();
    Routine Spawn();

    bool hasStarted = false;
    RoutineHandle spawning;
};

}  // namespace sh
