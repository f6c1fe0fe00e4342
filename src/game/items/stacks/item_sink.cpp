/*
 * Takes in items at a drop point and tells listeners when they set off, land and leave. With a
 * targetSource the sink's own stack stays out of it: the item goes to the source's stack, and room
 * is judged by the source. Without one, the item flies onto the sink's stack and counts against
 * maxCapacity from the moment it sets off. The selective variant changes only which kinds are
 * accepted.
 */
#include "game/items/stacks/item_sink.h"

#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(ItemSink);
SH_COMPONENT(SelectiveItemSink);

void ItemSink::Describe(Fields& fields) {
    ItemStation::Describe(fields);
    fields.Optional("itemTargetLocation", itemTargetLocation)
        .Optional("itemType", itemType)
        .Optional("maxCapacity", maxCapacity)
        .Optional("targetSource", targetSource);
}

void ItemSink::Check(Problems& problems) {
    // The base class compares kinds for equality, so Any would match no real kind. A selective
    // sink goes by its lists and ignores itemType.
    if (itemType == ItemType::Any && !Get<SelectiveItemSink>()) {
        problems.Add(Origin(), fmt::format("{} accepts nothing: Any is no wildcard for a sink", Owner().Path()));
    }
    if (Get<ItemSource>()) {
        problems.Add(Origin(), fmt::format("{} also has a source, so nobody will drop items there", Owner().Path()));
    }
}

void ItemSink::OnCreate() {
    if (!itemTargetLocation) itemTargetLocation = Owner();
    itemStack.Init(itemTargetLocation, itemStackType, itemStackTransformType);
}

void ItemSink::AddItem(bool isBot, Ref<Item> item, bool teleport) {
    if (targetSource) {
        targetSource->AddItem(item, ItemStack::kTop, teleport);
        OnItemIncoming.Emit(item);
        OnItemAdded.Emit(item);
    } else {
        // The callback waits for the landing. A teleported item lands within this call, so its
        // OnItemAdded comes before OnItemIncoming.
        itemStack.AddItemToStack(item, ItemStack::kTop, teleport, [this, item] { OnItemAdded.Emit(item); });
        OnItemIncoming.Emit(item);
        RefreshCapacityText();
    }
    // Room can be negative after SetCapacity has lowered the limit, hence the comparison with "at
    // most zero".
    SetMax(CanReceiveAmount() <= 0);
    ReportUse(isBot);
}

Ref<Item> ItemSink::GetItem(int index) {
    const Ref<Item> item = itemStack.RemoveItemFromStack(index);
    // An empty stack yields null, and then no removal is announced.
    if (item) OnItemRemoved.Emit(item);
    RefreshCapacityText();
    SetMax(false);
    return item;
}

int ItemSink::CanReceiveAmount() const {
    if (targetSource) return targetSource->CanReceive() ? 1 : 0;
    // Items in flight take up room too: a capacity of 5 with 3 landed and 1 flying leaves 1.
    return maxCapacity - itemStack.GetAllItemCount();
}

int ItemSink::GetReadyItemCount() const {
    if (!targetSource) return itemStack.GetReadyItemCount();
    Log::Warning("ItemSink: GetReadyItemCount() checked with targetSource attached: {}", targetSource->Owner().name);
    return targetSource->CanPickUp() ? 1 : 0;
}

void SelectiveItemSink::Describe(Fields& fields) {
    ItemSink::Describe(fields);
    fields.Optional("whiteList", whiteList)
        .Optional("blackList", blackList)
        .Optional("allowAllIfWhiteListEmpty", allowAllIfWhiteListEmpty);
}

bool SelectiveItemSink::CanReceiveItemType(ItemType type) const {
    // The black list wins, even over a kind that is on both lists. An empty white list leaves the
    // answer to allowAllIfWhiteListEmpty.
    if (std::ranges::count(blackList, type) > 0) return false;
    return whiteList.empty() ? allowAllIfWhiteListEmpty : std::ranges::count(whiteList, type) > 0;
}

}  // namespace sh
