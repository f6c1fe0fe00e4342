#pragma once

#include "game/items/machines/machine.h"

namespace sh {

class ConveyorBelt;
class ConveyorSourceStats;
class Item;
class ItemSource;

/// The parts of a machine that sends copies of one item out through a flap, to the bottom of a source.
struct Dispenser {
    Ref<Object> door;
    Ref<ItemSource> itemSource;
    Ref<ConveyorBelt> conveyorBelt;
    Ref<Item> itemPrefab;
    Ref<Object> spawnLocation;

protected:
    void DescribeDispenser(Fields& fields);

    /// Sends out one item, whether or not there is room, while the flap swings between these local angles.
    void Dispense(Object& machine, Vec3 doorOpen, Vec3 doorShut) const;
};

/// An upgradeable ingredient dispenser.
class ConveyorSource : public Machine, public Dispenser {
public:
    Ref<ConveyorSourceStats> stats;

    void Describe(Fields& fields) override;
    TileInfoUpgradeData GetTileInfo() const override;
    void SpawnItem();
    /// Gives the source the capacity of the current level.
    void SetSource();

private:
    void OnCreate() override { origDoorRotation = door->LocalEuler(); }
    void OnEnable() override { Run(Spawn()); }
    void OnDisable() override { StopAllRoutines(); }
    IPricedStats& Stats() const override;
    void ApplyLevel() override { SetSource(); }

    Routine Spawn();
    float SpawnDelay() const;

    Vec3 origDoorRotation;
};

/// A belt that brings in items at a fixed pace.
class DirtyDishes : public Component, public Dispenser {
public:
    float itemSpawnDelay = 2;

    void Describe(Fields& fields) override;
    void SpawnItem();

private:
    void OnEnable() override;
    Routine Spawn();

    RoutineHandle spawning;
};

}  // namespace sh
