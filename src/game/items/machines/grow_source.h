#pragma once

#include "game/items/machines/machine.h"
#include "game/items/stacks/item_type.h"

namespace sh {

class ConveyorSourceStats;
class Item;
class ItemSource;
class ModelAsset;

/// A bed of produce, in which each picked item grows back in its place.
class GrowSource : public Machine {
public:
    Ref<ItemSource> itemSource;    ///< Its flight is `None`, so that the produce stays where it grew.
    std::vector<Ref<Item>> items;  ///< The templates, each in its place: the items among its children unless set.
    Ref<ConveyorSourceStats> stats;
    Ref<ModelAsset> materialOnPickUp;  ///< How the produce looks once picked, if that differs.

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;
    TileInfoUpgradeData GetTileInfo() const override;

    ItemType GetItemType() const;
    /// Gives the source the capacity of the current level.
    void SetSource();

private:
    void OnCreate() override;
    void OnStart() override;
    IPricedStats& Stats() const override;
    void ApplyLevel() override { SetSource(); }

    Ref<Item> CrateNewItem(const Item& item);
    void OnItemPicked(Ref<Item> item);
    Routine HideAndRespawn(Ref<Item> item);
};

}  // namespace sh
