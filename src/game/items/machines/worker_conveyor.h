#pragma once

#include "game/items/locks/unlock_listener.h"
#include "game/items/machines/machine.h"
#include "game/items/machines/recipe.h"

namespace sh {

class ConveyorBelt;
class Item;
class ItemSource;
class WorkerConveyorStats;
class WorkerSlot;

/// The staffed cooker: a belt takes each set of ingredients to a free cook, and the dishes on to the output.
class WorkerConveyor : public Machine, public IUnlockListener {
public:
    Ref<Item> newItem;
    std::vector<Ref<WorkerSlot>> workerSlots;  ///< The slots on and below this object unless set.
    std::vector<WorkerSinkSetup> sinkSetups;
    Ref<ItemSource> source;
    Ref<Object> combineLocation;
    Ref<Object> readyLocation;  ///< Where dishes leave the belt.
    Ref<WorkerConveyorStats> stats;
    int batchSize = 1;  ///< Dishes from one set of ingredients.
    Ref<ConveyorBelt> conveyorBelt;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;
    TileInfoUpgradeData GetTileInfo() const override;
    void OnUnlock() override;

    /// Whether any of its sinks has room.
    bool CanReceiveResources() const { return Recipe::HasRoomForAny(sinkSetups); }
    bool CheckIfIncredientsReady() const;
    int CountActiveWorkerSlots() const;
    /// Lets the belt run for `duration` seconds from now, in place of any earlier run.
    void MoveConveyor(float duration) { moveUntil = Time::Now() + duration; }

private:
    void OnCreate() override;
    void OnEnable() override { machineLoop = Run(Handle()); }
    void OnDisable() override { machineLoop.Stop(); }
    void OnUpdate() override;
    IPricedStats& Stats() const override;
    void ApplyLevel() override;
    void SetBeltSpeed();
    void SetSourceAndSinks();

    Routine Handle();
    Ref<WorkerSlot> TryGetFreeWorkerSlot();
    Routine CarryAndWork(Ref<Object> set, Ref<WorkerSlot> slot);
    Routine CarryToOutput(Ref<Item> product);
    Routine Carry(Ref<Object> load, Vec3 destination);

    RoutineHandle machineLoop;
    float beltSpeed = 5;  ///< Units a second.
    double moveUntil = 0;
    int itemsGoingToSource = 0;
    std::size_t nextWorkerSlotIndex = 0;
};

}  // namespace sh
