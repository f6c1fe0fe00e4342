#pragma once

#include <functional>
#include <vector>

#include "game/items/stacks/item.h"

namespace sh {

/// How a stack lays out the items that have landed.
enum class ItemStackType { Hidden, VerticalStack, RandomPile };

/// How an item gets onto a stack. With `None` it stays where it is, under the parent it has.
enum class ItemStackTransformType { None, Teleport, LiftAndDrop, Linear, BezierJump };

/// The one container of items: those that have landed, and those still flying in.
/// Capacities count both, while only a landed item can be taken out.
class ItemStack : public Tracked {
public:
    static constexpr int kTop = -1;
    static constexpr int kBottom = 0;

    ItemStackTransformType itemStackTransformType = ItemStackTransformType::None;
    /// The feet of a vertical stack's columns, about its root. Each item goes to the lowest, and stays in it.
    std::vector<Vec3> columns{Vec3(0)};

    /// Gives the stack its place and manner. Its owner calls this once, before any item arrives.
    void Init(Ref<Object> root, ItemStackType layout, ItemStackTransformType flight);

    /// Starts the item's flight to position `index`. Killing the item's tweens lands it at once.
    void AddItemToStack(Ref<Item> item, int index = kTop, bool teleport = false,
                        std::function<void()> onAddedCallback = {});

    /// Takes out the landed item at `index`, or the top one when there is no such position.
    Ref<Item> RemoveItemFromStack(int index);
    /// Takes out the highest (or lowest) landed item of that kind, if there is one.
    Ref<Item> RemoveItemFromStack(ItemType itemType, bool fromBottom = false);
    /// Takes out all landed items, bottom first. Those in flight still land.
    std::vector<Ref<Item>> RemoveAllItemsFromStack();

    /// The landed item at `index`, which must exist.
    Ref<Item> PeekItemFromStack(int index) const;
    /// The position of the highest (or lowest) landed item of that kind.
    std::optional<int> IndexOf(ItemType itemType, bool fromBottom = false) const;
    bool ContainsType(ItemType itemType, bool includeIncoming) const {
        return CountType(itemType, includeIncoming) > 0;
    }
    int CountType(ItemType itemType, bool includeIncoming) const;

    int GetReadyItemCount() const { return static_cast<int>(itemsInStack.size()); }
    int GetAllItemCount() const { return static_cast<int>(itemsInStack.size() + incomingItems.size()); }
    /// The mean of its columns, with the items in flight.
    float GetStackHeight() const { return currentStackHeight / static_cast<float>(columns.size()); }
    /// The landed items, bottom first.
    const std::vector<Ref<Item>>& GetItems() const { return itemsInStack; }
    Ref<Object> Root() const { return stackRoot; }

private:
    struct Flight;

    void Teleport(const Flight& flight, float stackHeight);
    void LiftAndDrop(const Flight& flight, float stackHeight);
    void Chase(const Flight& flight, bool jump);
    void AddToStack(const Flight& flight);
    void Release(const Item& item) const;

    bool IsKeptInOrder() const;
    Vec3 GetLocalPositionInStack(const Flight& flight, float stackHeight) const;
    /// The height of what has landed in the column that the flight is bound for.
    float GetItemPositionY(const Flight& flight) const;
    std::size_t LowestColumn() const;
    /// Lets the items settle on one another, with a gap below the one at `gapIndex`.
    void OrganizeVerticalStack(int gapIndex = 0, float gapHeight = 0);

    float currentStackHeight = 0;
    std::vector<Ref<Item>> itemsInStack;
    std::vector<Ref<Item>> incomingItems;
    Ref<Object> stackRoot;
    ItemStackType itemStackType = ItemStackType::VerticalStack;
    float stackLocalScale = 1;  ///< Turns world heights into the root's units.
};

}  // namespace sh
