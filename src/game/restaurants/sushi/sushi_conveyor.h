#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "game/items/locks/unlock_listener.h"
#include "game/items/machines/upgradeable.h"

namespace sh {

class AddInitialItems;
class BotLocation;
class ConveyorBelt;
class GenericLock;
class Item;
class ItemSink;
class SushiConveyorPiece;
class SushiConveyorStats;

/// A dish on a belt.
struct ItemInConvoyor {
    Ref<Object> transform;
    Vec3 offsetPosition;  ///< From its slot; it shrinks to nothing as the dish slides on.
};

/// A closed loop that puts sushi on plates and carries the dishes past its seats. Each of its locks adds a section.
/// Places on the loop are fractions of its length, from 0 at the first point of `path`.
class SushiConveyor : public Component, public IUpgradeable, public IUnlockListener {
public:
    Ref<ItemSink> plateSink;
    Ref<ItemSink> foodSink;
    std::vector<Ref<GenericLock>> locks;
    Ref<Object> endingPiece;  ///< Moves along its parent's -x, away from its sibling `beginningPiece`.
    Ref<Object> beginningPiece;
    Ref<Object> combineLocation;
    std::vector<Ref<ConveyorBelt>> conveyors;  ///< The scrolling surfaces; pieces add their own.
    /// The corners in the order of travel. The seats are along z: from 0 to 1 on the side of lower x, and from 2 to 3.
    std::vector<Ref<Object>> path;
    float itemSize = 0.5f;  ///< The length of a slot.
    float activateDelay = 1;
    float conveyorMoveDistanceRelative = 1;  ///< How far the surfaces' stripes move for each unit of travel.
    float conveyorPieceLength = 2.72f;
    Ref<SushiConveyorStats> stats;  ///< Without them it stands still.
    Ref<AddInitialItems> addInitialItemsPlates;
    float extraPlateMultiplier = 0.5f;  ///< Plates that it brings into play for each place on its tray.
    std::string pemvarEventId;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    // For customers

    float GetRelativePosition(const BotLocation& seat) const;
    bool IsItemInPosition(float relativePosition) const { return GetItemInPosition(relativePosition).has_value(); }
    bool IsItemInBelt(const BotLocation& seat) const { return IsItemInPosition(GetRelativePosition(seat)); }
    /// Takes off the dish that is passing the seat, if there is one.
    Ref<Object> GetItemFromBelt(const BotLocation& seat);

    // For staff. The lower a value, the greater the need.

    /// Counts the food that workers are carrying here.
    void ChangeIncomingFood(int change);
    float GetFoodValue() const;
    float GetPlateValue() const;
    int GetFoodInConveyor() const { return static_cast<int>(itemsOnPath.size()); }
    int GetUnlockedSeats() const { return kSeatsPerSection * unlockedCount; }

    void ConveyorPieceEnabled(const SushiConveyorPiece& piece);

    void Upgrade(bool skipStatUpgrade) override;
    std::int64_t GetCurrentPrice() const override;
    std::int64_t GetCurrentOriginalPrice() const override;
    int GetCurrentLevel() const override;
    TileInfoUpgradeData GetTileInfo() const override;
    std::string GetType() const override { return pemvarEventId; }
    std::string GetSaveDataId() const override;

    /// The belt itself has been built.
    void OnUnlock() override;

private:
    static constexpr int kSeatsPerSection = 2;

    void OnEnable() override { loader = Run(HandleItems()); }
    void OnStart() override;
    void OnDisable() override { loader.Stop(); }
    void OnUpdate() override;

    void BindLocks();
    void OnSectionUnlocked(Ref<GenericLock> lock);
    void SetEndingPiecePosition();
    void RefreshRelativePositions();

    void SetSinks();
    void HandleNewPlates();
    float Speed() const;

    Routine HandleItems();
    bool CheckIfCanStart() const;
    Routine PutToConveyor(Ref<Item> plate, Ref<Item> food);
    void AddToBelt(int slot, Ref<Object> dish);
    Ref<Object> RemoveFromBelt(int slot);

    void SetItemPositions();
    void SetConveyors();
    /// The slot that is passing the loop's first point.
    int GetCurrentBeltIndex() const { return static_cast<int>(currentPosition / itemPositionOffset); }
    float FractionOfSlot(int slot) const;
    Vec3 GetWorldPositionInBelt(float fraction) const;
    /// The slot of a dish at that fraction.
    std::optional<int> GetItemInPosition(float relativePosition) const;

    int unlockedCount = 1;
    std::vector<Ref<GenericLock>> unlocked;
    int incomingFood = 0;
    std::map<int, ItemInConvoyor> itemsOnPath;  ///< By slot.
    RoutineHandle loader;

    float currentPosition = 0;     ///< How far round slot 0 is.
    float conveyorPosition = 0;    ///< The phase of the stripes.
    float itemPositionOffset = 1;  ///< The fraction from one slot to the next.
    float pathLength = 0;
    std::vector<float> pathPointRelativePositions;  ///< One for each point, and 1 for the way back to the first.
};

/// A section that a lock adds to the belt above it.
class SushiConveyorPiece : public Component {
public:
    Ref<ConveyorBelt> conveyorBelt;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

private:
    void OnCreate() override { conveyor = Owner().GetInParents<SushiConveyor>(); }
    void OnEnable() override { conveyor->ConveyorPieceEnabled(*this); }

    Ref<SushiConveyor> conveyor;
};

}  // namespace sh
