#pragma once

#include "engine/scene/component.h"

namespace sh {

class Item;
class ItemSink;
class ItemSource;

/// Seeds a source, a sink or both with items, once, a frame after it is first enabled.
class AddInitialItems : public Component {
public:
    int count = 0;
    Ref<Item> itemPrefab;
    Ref<ItemSource> itemSource;  ///< This and `itemSink` are looked for on the same object unless set.
    Ref<ItemSink> itemSink;

    void Describe(Fields& fields) override;

    /// Adds more, whether or not the seeding has happened.
    void AddItemsNow(int countToAdd);
    /// Adds what is missing for the seeding and all top-ups to come to `total`.
    void TopUpTo(int total);

private:
    void OnCreate() override;
    void OnEnable() override { Run(Seed()); }

    Routine Seed();
    void AddItem();
    Ref<Item> MakeItem(const Object& place, Object& parent) const;

    bool added = false;
    int toppedUp = 0;
};

}  // namespace sh
