/*
 * Moves items onto a stack, keeps them in order and hands them out again. AddItemToStack picks a
 * column, claims height and lists the item as incoming; then one of several flights brings it in.
 * They all end in AddToStack, which moves the item from incomingItems to itemsInStack and runs the
 * caller's callback. Removal works on landed items only and closes the gap that is left. Refs to
 * destroyed items can turn null in either list, so loops over them test each entry.
 */
#include "game/items/stacks/item_stack.h"

#include "engine/tween/tween.h"
#include "game/foundation/core/util.h"

namespace sh {
namespace {

// Lift and drop together also take 0.2 + 0.3 = 0.5 seconds. ItemStation waits equally long before
// it shows its sign, so longer flights need a longer delay there.
constexpr float kFlightSeconds = 0.5f;
constexpr float kLiftSeconds = 0.2f;
constexpr float kDropSeconds = 0.3f;
constexpr float kSettleSeconds = 0.3f;
// Lift heights are in world units and are scaled to the root when used.
constexpr float kLiftClearance = 1;
constexpr float kLowestLift = 3;
constexpr float kJumpHeight = 3;
constexpr float kJumpScatter = 0.3f;
/// Nearer to its place than this, an item is left alone.
constexpr float kInPlace = 1e-3f;

}  // namespace

/// An item on its way in.
struct ItemStack::Flight {
    // The flight keeps its own copy of height and column, so the claimed height can be given back
    // even if the item is destroyed on the way.
    Ref<Item> item;
    int index;
    float height;
    std::size_t column;
    Vec3 pileSpot;  ///< Where it will lie if the stack is a pile.
    std::function<void()> onAdded;
};

void ItemStack::Init(Ref<Object> root, ItemStackType layout, ItemStackTransformType flight) {
    stackRoot = root;
    itemStackType = layout;
    itemStackTransformType = flight;
    // A root at scale 2 gives 0.5, so one world unit of height becomes half a local unit. Only x
    // is read, which presumes a uniform scale. A scale of zero or less leaves the factor as it
    // was.
    if (root->Scale().x > 0) stackLocalScale = 1 / root->Scale().x;
}

void ItemStack::AddItemToStack(Ref<Item> item, int index, bool teleport, std::function<void()> onAddedCallback) {
    const bool vertical = itemStackType == ItemStackType::VerticalStack;
    // The column is chosen before the item joins incomingItems, so it does not count itself.
    item->column = LowestColumn();
    Flight flight{item, index, item->size.y, item->column, Vec3(0), std::move(onAddedCallback)};
    if (itemStackType == ItemStackType::RandomPile) {
        flight.pileSpot = Util::V3(Random::InsideUnitCircle()) * item->Radius();
    }
    // Landed items from this index upwards make way at once, while the new one is still flying. An
    // item bound for the top needs no gap.
    if (vertical && index >= 0) OrganizeVerticalStack(index, flight.height);

    // The height grows first, because a listener may take the item out again as soon as it lands.
    const float heightBefore = GetStackHeight();
    // A vertical stack sums the heights of all its columns, and GetStackHeight divides the sum
    // again: items of 1, 1 and 2 on two columns give 4 / 2 = 2.
    currentStackHeight = vertical ? currentStackHeight + flight.height : std::max(heightBefore, flight.height);
    incomingItems.push_back(item);
    // Teleport and None land the item before this call returns; the other ways land it later, from
    // OnKill.
    switch (teleport ? ItemStackTransformType::Teleport : itemStackTransformType) {
        case ItemStackTransformType::None: return AddToStack(flight);
        case ItemStackTransformType::Teleport: return Teleport(flight, heightBefore);
        case ItemStackTransformType::LiftAndDrop: return LiftAndDrop(flight, heightBefore);
        case ItemStackTransformType::Linear: return Chase(flight, false);
        case ItemStackTransformType::BezierJump: return Chase(flight, true);
    }
}

void ItemStack::Teleport(const Flight& flight, float stackHeight) {
    Object& object = flight.item->Owner();
    object.SetParent(stackRoot);
    object.SetLocalPosition(GetLocalPositionInStack(flight, stackHeight));
    object.SetLocalEuler(flight.item->carryRotation);
    AddToStack(flight);
}

void ItemStack::LiftAndDrop(const Flight& flight, float stackHeight) {
    const Ref<Object> object = flight.item->Owner();
    object->SetParent(stackRoot);
    // Over a stack 1.5 high, an item 0.5 tall rises to max(2.5, 3) + 0.5 = 3.5 world units.
    const float lift = std::max(stackHeight + kLiftClearance, kLowestLift) + flight.height;
    Sequence(object)
        .Append(LocalMoveTo(object, kUp * stackLocalScale * lift, kLiftSeconds).WithEase(Ease::OutSine))
        .Append(LocalMoveTo(object, GetLocalPositionInStack(flight, stackHeight), kDropSeconds).WithEase(Ease::InSine))
        .Join(LocalRotateTo(object, flight.item->carryRotation, kDropSeconds))
        .OnKill(this, [this, flight] {
            if (flight.item) flight.item->PunchScale();
            AddToStack(flight);
        });
}

// The target is worked out anew every frame: the root may be carried about, and other items may land first.
void ItemStack::Chase(const Flight& flight, bool jump) {
    const Ref<Object> object = flight.item->Owner();
    object->SetParent(stackRoot);
    const Vec3 start = object->Position();
    const Vec3 arc = jump ? kUp * kJumpHeight + Random::InsideUnitSphere() * kJumpScatter : Vec3(0);
    const auto fly = [stack = Ref(this), flight, object, start, arc, jump](float t) {
        // The stack may be destroyed while the item is in the air.
        if (!stack) return;
        const Vec3 slot = stack->GetLocalPositionInStack(flight, stack->GetItemPositionY(flight));
        const Vec3 target = stack->stackRoot->ToWorld(slot);
        object->SetPosition(jump ? Util::GetBezierPosition(start, target, arc, t) : Lerp(start, target, t));
    };
    Sequence(object)
        .Append(Tween(object, kFlightSeconds, fly).WithEase(jump ? Ease::OutSine : Ease::Linear))
        .Join(LocalRotateTo(object, flight.item->carryRotation, jump ? kDropSeconds : kFlightSeconds))
        .OnKill(this, [this, flight, jump] {
            if (flight.item) {
                // A flight that is cut short has not reached its slot, so the item is put there
                // before it counts as landed.
                flight.item->Owner().SetLocalPosition(GetLocalPositionInStack(flight, GetItemPositionY(flight)));
                if (jump) flight.item->PunchScale();
            }
            AddToStack(flight);
        });
}

void ItemStack::AddToStack(const Flight& flight) {
    // Leaving one list before joining the other keeps the item from being counted twice. For a
    // destroyed item the search is for null, which its entry has become as well.
    incomingItems.erase(std::ranges::find(incomingItems, flight.item));
    if (!flight.item) {
        // The item never arrived, so the height claimed for it in AddItemToStack is returned. Its
        // callback is not run.
        if (itemStackType == ItemStackType::VerticalStack) currentStackHeight -= flight.height;
        return;
    }
    // The stack may have shrunk during the flight: index 5 with three landed items becomes 3, the
    // top.
    const int position = flight.index < 0 ? GetReadyItemCount() : std::min(flight.index, GetReadyItemCount());
    itemsInStack.insert(itemsInStack.begin() + position, flight.item);
    // Items may have come or gone since this one took aim.
    if (IsKeptInOrder()) OrganizeVerticalStack();
    if (itemStackType == ItemStackType::Hidden) flight.item->Owner().SetActive(false);
    // The callback comes last, when list, places and visibility are settled, because it may change
    // the stack itself.
    if (flight.onAdded) flight.onAdded();
}

bool ItemStack::IsKeptInOrder() const {
    // Under None, items stay where they were put, so settling them would pull them away.
    return itemStackType == ItemStackType::VerticalStack && itemStackTransformType != ItemStackTransformType::None;
}

// Gives the slot in the root's local space. Hidden stacks use pileSpot too, which is zero for them
// and so means the root itself.
Vec3 ItemStack::GetLocalPositionInStack(const Flight& flight, float stackHeight) const {
    if (itemStackType != ItemStackType::VerticalStack) return flight.pileSpot;
    if (flight.index >= 0 && !itemsInStack.empty()) {
        // A slot inside the stack is estimated by its share of the items: index 1 of 4 at height 2
        // gives 0.5. The settling after the landing puts it right.
        stackHeight *= static_cast<float>(flight.index) / static_cast<float>(itemsInStack.size());
    }
    return columns[flight.column] + kUp * stackHeight * stackLocalScale;
}

float ItemStack::GetItemPositionY(const Flight& flight) const {
    float height = 0;
    for (const Ref<Item>& item : itemsInStack) height += item && item->column == flight.column ? item->size.y : 0;
    return height;
}

std::size_t ItemStack::LowestColumn() const {
    // Columns are compared by number of items, not by height, and those in flight count, so that
    // several sent at once spread out. Counts of 2, 1 and 1 choose the second column, since a tie
    // goes to the first.
    std::vector<int> counts(columns.size());
    for (const auto* items : {&itemsInStack, &incomingItems}) {
        for (const Ref<Item>& item : *items) {
            if (item) ++counts.at(item->column);
        }
    }
    return static_cast<std::size_t>(std::ranges::min_element(counts) - counts.begin());
}

void ItemStack::OrganizeVerticalStack(int gapIndex, float gapHeight) {
    // Each column has a running height. In a single column at scale 1, items of 1 and 0.5 are
    // placed at 0 and 1, and the next one at 1.5.
    std::vector<float> heights(columns.size());
    for (int i = 0; i < GetReadyItemCount(); ++i) {
        if (!itemsInStack[i]) continue;
        Object& object = itemsInStack[i]->Owner();
        const std::size_t column = itemsInStack[i]->column;
        float& height = heights.at(column);
        const Vec3 place = columns[column] + kUp * (height * stackLocalScale + (i >= gapIndex ? gapHeight : 0));
        height += itemsInStack[i]->size.y;
        // An older settling move would compete with the new one. Only landed items come through
        // here, so this cuts no flight short.
        KillTweens(object);
        if (Distance(object.LocalPosition(), place) > kInPlace) LocalMoveTo(object, place, kSettleSeconds);
    }
}

Ref<Item> ItemStack::RemoveItemFromStack(int index) {
    if (itemsInStack.empty()) {
        Log::Warning("no items to remvoe");
        return {};
    }
    // kTop is negative and so ends up here as well, as does an index past the end.
    if (index < 0 || index >= GetReadyItemCount()) index = GetReadyItemCount() - 1;
    const Ref<Item> item = itemsInStack[index];
    itemsInStack.erase(itemsInStack.begin() + index);
    if (!item) return {};
    Release(*item);
    if (IsKeptInOrder()) {
        // The height must shrink before the next item is added, or that one would aim too high.
        currentStackHeight -= item->size.y;
        OrganizeVerticalStack();
    }
    return item;
}

Ref<Item> ItemStack::RemoveItemFromStack(ItemType itemType, bool fromBottom) {
    const std::optional<int> index = IndexOf(itemType, fromBottom);
    return index ? RemoveItemFromStack(*index) : nullptr;
}

std::vector<Ref<Item>> ItemStack::RemoveAllItemsFromStack() {
    // The list is emptied first, so the stack already counts none of these items while they are
    // released.
    std::vector<Ref<Item>> items = std::exchange(itemsInStack, {});
    std::erase(items, nullptr);
    for (const Ref<Item>& item : items) Release(*item);
    currentStackHeight = 0;
    if (itemStackType == ItemStackType::VerticalStack) {
        // Items still flying keep their claim: with 1 + 1 landed and 0.5 in the air, the height
        // becomes 0.5.
        for (const Ref<Item>& item : incomingItems) currentStackHeight += item ? item->size.y : 0;
    }
    return items;
}

void ItemStack::Release(const Item& item) const {
    // It may still be settling, which would fight its next owner's moves.
    KillTweens(item.Owner());
    // This undoes the switching off in AddToStack, so the next owner gets a visible item.
    if (itemStackType == ItemStackType::Hidden) item.Owner().SetActive(true);
}

Ref<Item> ItemStack::PeekItemFromStack(int index) const {
    // A negative index means the top. On an empty stack, at() throws.
    return itemsInStack.at(index < 0 ? GetReadyItemCount() - 1 : index);
}

std::optional<int> ItemStack::IndexOf(ItemType itemType, bool fromBottom) const {
    for (int i = 0; i < GetReadyItemCount(); ++i) {
        // Both directions share one loop: with three items, a search from the top visits 2, 1, 0.
        const int index = fromBottom ? i : GetReadyItemCount() - 1 - i;
        if (itemsInStack[index] && itemsInStack[index]->itemType == itemType) return index;
    }
    return std::nullopt;
}

int ItemStack::CountType(ItemType itemType, bool includeIncoming) const {
    const auto matches = [itemType](const Ref<Item>& item) { return item && item->itemType == itemType; };
    const auto flying = includeIncoming ? std::ranges::count_if(incomingItems, matches) : 0;
    return static_cast<int>(std::ranges::count_if(itemsInStack, matches) + flying);
}

}  // namespace sh
