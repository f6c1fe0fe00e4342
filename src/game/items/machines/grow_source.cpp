/*
 * Stocks a source with clones of template items and regrows each one that is picked. Every pickup
 * clones the picked item, hides the clone for the spawn delay, and adds it to the source once it
 * has sprouted, which closes the cycle.
 */
#include "game/items/machines/grow_source.h"

#include "engine/render/mesh/model_asset.h"
#include "engine/render/model.h"
#include "engine/tween/tween.h"
#include "game/items/machines/level_card.h"
#include "game/items/stacks/item_source.h"

namespace sh {
namespace {

constexpr float kSproutSeconds = 0.2f;

}  // namespace

SH_COMPONENT(GrowSource);

void GrowSource::Describe(Fields& fields) {
    Machine::Describe(fields);
    fields.Required("itemSource", itemSource)
        .Optional("items", items)
        .Required("stats", stats)
        .Optional("materialOnPickUp", materialOnPickUp);
}

void GrowSource::Check(Problems& problems) {
    if (items.empty() && !Owner().GetInChildren<Item>()) problems.Add(Origin(), "a GrowSource needs at least one item");
}

TileInfoUpgradeData GrowSource::GetTileInfo() const {
    return SpeedCard(*stats, &ConveyorSourceUpgradeData::itemSpawnDelay);
}

ItemType GrowSource::GetItemType() const {
    return items.at(0)->itemType;
}

IPricedStats& GrowSource::Stats() const {
    return *stats;
}

void GrowSource::SetSource() {
    itemSource->SetCapacity(stats->GetSourceCapacity());
}

void GrowSource::OnCreate() {
    // Must run before OnStart, whose clones become children too and would be taken for templates.
    if (items.empty()) items = Owner().GetAllInChildren<Item>();
}

void GrowSource::OnStart() {
    // The base applies the level, so the source has its capacity before the first item is added.
    Machine::OnStart();
    for (const Ref<Item>& item : items) {
        itemSource->AddItem(CrateNewItem(*item));
        item->Owner().SetActive(false);
    }
    itemSource->OnItemPickup.Add(this, &GrowSource::OnItemPicked);
}

Ref<Item> GrowSource::CrateNewItem(const Item& item) {
    const Ref<Object> copy = item.Owner().Clone(Owner());
    copy->SetActive(true);
    return copy->Get<Item>();
}

void GrowSource::OnItemPicked(Ref<Item> item) {
    // The clone is made before the model is swapped below, so that the new plant keeps the
    // unpicked look.
    Run(HideAndRespawn(CrateNewItem(*item)));
    if (materialOnPickUp) item->model->GetInChildren<Model>()->model = materialOnPickUp;
}

Routine GrowSource::HideAndRespawn(Ref<Item> item) {
    const Ref<Object> plant = item->Owner();
    plant->SetActive(false);
    // The boost is read once, as the wait begins: a delay of 6 with a boost of 2 waits 3 seconds,
    // and a boost that starts later does not shorten it.
    co_await Seconds(stats->GetSpawnDelay() / speedBoost);
    // Read before the scale is set to 0, since the sprouting needs it as its goal.
    const Vec3 fullSize = plant->LocalScale();
    plant->SetLocalScale(0);
    plant->SetActive(true);
    co_await ScaleTo(plant, fullSize, kSproutSeconds).WithEase(Ease::OutBack);
    itemSource->AddItem(item);
}

}  // namespace sh
