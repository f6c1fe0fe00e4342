#pragma once

#include "game/items/stacks/item_station.h"

namespace sh {

class ItemSource;

/// A drop point for one kind of item. It keeps what it is given, or passes it straight on to a source.
class ItemSink : public ItemStation {
public:
    Ref<Object> itemTargetLocation;  ///< The stack's root; the sink's own object unless set.
    ItemType itemType = ItemType::Any;
    int maxCapacity = 5;
    Ref<ItemSource> targetSource;

    Signal<Ref<Item>> OnItemIncoming;
    /// Raised on landing, or at once when the item is passed on.
    Signal<Ref<Item>> OnItemAdded;
    Signal<Ref<Item>> OnItemRemoved;

    ItemSink() { itemStackTransformType = ItemStackTransformType::LiftAndDrop; }

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// Looks at neither room nor kind: ask `CanReceiveAmount` and `CanReceiveItemType` first.
    void AddItem(bool isBot, Ref<Item> item, bool teleport = false);
    /// Hands over the landed item at `index`.
    Ref<Item> GetItem(int index);

    virtual bool CanReceiveItemType(ItemType type) const { return type == itemType; }
    /// How many more items fit; 1 or 0 for a sink that passes its items on.
    int CanReceiveAmount() const;
    int GetReadyItemCount() const;
    ItemStack& GetItemStack() { return itemStack; }

private:
    void OnCreate() override;
    int& Capacity() override { return maxCapacity; }
};

/// A drop point for the kinds of a white list, less those of a black list.
class SelectiveItemSink : public ItemSink {
public:
    std::vector<ItemType> whiteList;
    std::vector<ItemType> blackList;
    bool allowAllIfWhiteListEmpty = true;

    void Describe(Fields& fields) override;
    bool CanReceiveItemType(ItemType type) const override;
};

}  // namespace sh
