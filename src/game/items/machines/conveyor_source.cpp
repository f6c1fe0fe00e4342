/*
 * Sends copies of a prefab into an item source at intervals, scrolling the belt and swinging the
 * flap for each. Both dispensers share Dispense() and differ in their pace: ConveyorSource takes
 * it from its stats and boost, DirtyDishes from a fixed delay. Each sends its first item after the
 * warm-up without asking for room, and later ones when the source can receive.
 */
#include "game/items/machines/conveyor_source.h"

#include "engine/tween/tween.h"
#include "game/items/machines/conveyor_belt.h"
#include "game/items/machines/level_card.h"
#include "game/items/stacks/item_source.h"

namespace sh {
namespace {

constexpr float kWarmUp = 0.5f;
constexpr float kPoll = 0.1f;
constexpr float kBeltMovement = 3.7f;
constexpr float kBeltSeconds = 0.5f;
constexpr float kDoorSwingSeconds = 0.2f;
constexpr float kDoorOpenSeconds = 0.3f;
const Vec3 kDoorSwing{90, 0, 0};

}  // namespace

SH_COMPONENT(ConveyorSource);
SH_COMPONENT(DirtyDishes);

void Dispenser::DescribeDispenser(Fields& fields) {
    fields.Required("door", door)
        .Required("itemSource", itemSource)
        .Required("conveyorBelt", conveyorBelt)
        .Required("itemPrefab", itemPrefab)
        .Required("spawnLocation", spawnLocation);
}

void Dispenser::Dispense(Object& machine, Vec3 doorOpen, Vec3 doorShut) const {
    const Ref<Item> item = itemPrefab->Copy(spawnLocation->Position(), spawnLocation->Rotation(), machine);
    itemSource->AddItem(item, ItemStack::kBottom);
    conveyorBelt->Scroll(kBeltMovement, kBeltSeconds);
    // A full swing lasts 0.7 s (0.2 open, 0.3 held, 0.2 shut). If the next item comes sooner, two
    // sequences would turn the same door.
    KillTweens(door);
    Sequence(door)
        .Append(LocalRotateTo(door, doorOpen, kDoorSwingSeconds))
        .Pause(kDoorOpenSeconds)
        .Append(LocalRotateTo(door, doorShut, kDoorSwingSeconds));
}

void ConveyorSource::Describe(Fields& fields) {
    Machine::Describe(fields);
    DescribeDispenser(fields.Required("stats", stats));
}

TileInfoUpgradeData ConveyorSource::GetTileInfo() const {
    return SpeedCard(*stats, &ConveyorSourceUpgradeData::itemSpawnDelay);
}

IPricedStats& ConveyorSource::Stats() const {
    return *stats;
}

void ConveyorSource::SetSource() {
    itemSource->SetCapacity(stats->GetSourceCapacity());
}

void ConveyorSource::SpawnItem() {
    // Swings relative to the authored angle, which OnCreate() has recorded. DirtyDishes uses fixed
    // local angles instead.
    Dispense(Owner(), origDoorRotation + kDoorSwing, origDoorRotation);
}

float ConveyorSource::SpawnDelay() const {
    // A boost of 2 turns 3 s into 1.5 s. It is worked out anew for each wait, so a change takes
    // effect from the next one.
    return stats->GetSpawnDelay() / speedBoost;
}

Routine ConveyorSource::Spawn() {
    co_await Seconds(kWarmUp);
    SpawnItem();
    co_await Seconds(SpawnDelay());
    while (true) {
        if (itemSource->CanReceive()) {
            SpawnItem();
            co_await Seconds(SpawnDelay());
        }
        // Also follows a spawn, so with a delay of 1.5 s the loop's items come 1.6 s apart while
        // there is room.
        co_await Seconds(kPoll);
    }
}

void DirtyDishes::Describe(Fields& fields) {
    DescribeDispenser(fields.Optional("itemSpawnDelay", itemSpawnDelay));
}

void DirtyDishes::OnEnable() {
    // A routine that is still running is kept, so that enabling again does not double the pace.
    if (!spawning.IsRunning()) spawning = Run(Spawn());
}

void DirtyDishes::SpawnItem() {
    Dispense(Owner(), Vec3(0), -kDoorSwing);
}

Routine DirtyDishes::Spawn() {
    co_await Seconds(kWarmUp);
    SpawnItem();
    while (true) {
        if (itemSource->CanReceive()) {
            // The wait starts once there is room, so a freed place is filled after the delay and
            // not at once.
            co_await Seconds(itemSpawnDelay);
            SpawnItem();
        }
        // Gives up the frame while the source is full; without it the loop would never pause.
        co_await NextFrame();
    }
}

}  // namespace sh
