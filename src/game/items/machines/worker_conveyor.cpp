/*
 * Runs a cooking machine as a set of routines. Handle polls for ingredients and a free cook,
 * reserves the cook's slot and starts CarryAndWork, so several sets can be under way at once.
 * CarryAndWork brings its set to the slot, has the dishes made there and starts CarryToOutput for
 * each. The routines share itemsGoingToSource, which counts dishes on their way against the
 * source's limit.
 */
#include "game/items/machines/worker_conveyor.h"

#include "engine/tween/tween.h"
#include "game/items/machines/conveyor_belt.h"
#include "game/items/machines/level_card.h"
#include "game/items/machines/worker_slot.h"
#include "game/items/stacks/item_source.h"
#include "game/screens/missions/mission_manager.h"

namespace sh {
namespace {

constexpr float kPoll = 0.2f;
constexpr float kRoomPoll = 0.1f;
/// How far the belt runs in the time of one dish.
constexpr float kBeltTravelPerDish = 20;
constexpr std::size_t kSinkRowsOnCard = 2;

}  // namespace

SH_COMPONENT(WorkerConveyor);

void WorkerConveyor::Describe(Fields& fields) {
    Machine::Describe(fields);
    fields.Required("newItem", newItem)
        .Optional("workerSlots", workerSlots)
        .Required("sinkSetups", sinkSetups)
        .Required("source", source)
        .Required("combineLocation", combineLocation)
        .Required("readyLocation", readyLocation)
        .Required("stats", stats)
        .Optional("batchSize", batchSize)
        .Required("conveyorBelt", conveyorBelt);
}

void WorkerConveyor::Check(Problems& problems) {
    if (stats) Recipe::Check(sinkSetups, stats->upgradeData, *this, problems);
}

TileInfoUpgradeData WorkerConveyor::GetTileInfo() const {
    return TransformerCard(*stats, std::min(kSinkRowsOnCard, sinkSetups.size()));
}

void WorkerConveyor::OnUnlock() {
    if (MissionManager::Instance) {
        MissionManager::Instance->AddEvent(MissionType::Unlock, MissionTargetType::CookerWorker);
    }
}

IPricedStats& WorkerConveyor::Stats() const {
    return *stats;
}

void WorkerConveyor::ApplyLevel() {
    SetBeltSpeed();
    SetSourceAndSinks();
}

void WorkerConveyor::SetBeltSpeed() {
    // A base duration of 4 seconds gives 20 / 4 = 5 units a second, so shorter work also means
    // faster carrying.
    beltSpeed = kBeltTravelPerDish / stats->GetBaseDuration();
}

void WorkerConveyor::SetSourceAndSinks() {
    source->SetCapacity(stats->GetSourceCapacity());
    Recipe::SetCapacities(sinkSetups, stats->GetSinkCapacities());
}

void WorkerConveyor::OnCreate() {
    if (workerSlots.empty()) workerSlots = Owner().GetAllInChildren<WorkerSlot>(Inactive::Include);
}

void WorkerConveyor::OnUpdate() {
    if (moveUntil > Time::Now()) conveyorBelt->Move(beltSpeed * speedBoost * Time::Delta());
}

bool WorkerConveyor::CheckIfIncredientsReady() const {
    return source->CanReceive() && Recipe::HasAllIngredients(sinkSetups);
}

int WorkerConveyor::CountActiveWorkerSlots() const {
    const auto isActive = [](const Ref<WorkerSlot>& slot) { return slot->Owner().IsActive(); };
    return static_cast<int>(std::ranges::count_if(workerSlots, isActive));
}

Ref<WorkerSlot> WorkerConveyor::TryGetFreeWorkerSlot() {
    for (std::size_t i = 0; i < workerSlots.size(); ++i) {
        // The start moves on by one after each find and wraps round, which spreads the sets over
        // the cooks: with 3 slots and the index at 4 it tries 1, 2, 0.
        const Ref<WorkerSlot> slot = workerSlots[(nextWorkerSlotIndex + i) % workerSlots.size()];
        if (!slot->IsFree()) continue;
        ++nextWorkerSlotIndex;
        return slot;
    }
    return {};
}

Routine WorkerConveyor::Handle() {
    // The first-frame steps load the stats and hide the cooks who are not hired yet.
    co_await NextFrame();
    co_await NextFrame();
    while (true) {
        if (const Ref<WorkerSlot> slot = CheckIfIncredientsReady() ? TryGetFreeWorkerSlot() : nullptr) {
            // The slot must be reserved before the set travels, or a later pass would see it as
            // free and send a second set.
            slot->Reserve();
            Run(CarryAndWork(Recipe::Gather(sinkSetups, combineLocation->Position(), Owner()), slot));
            co_await Seconds(Recipe::kGatherSeconds);
        }
        if (CountActiveWorkerSlots() > stats->GetWorkerCount()) stats->SetWorkerCount(CountActiveWorkerSlots());
        co_await Seconds(kPoll);
    }
}

Routine WorkerConveyor::CarryAndWork(Ref<Object> set, Ref<WorkerSlot> slot) {
    co_await Seconds(Recipe::kGatherSeconds);
    co_await Carry(set, slot->workLocation->Position());
    for (int made = 0; made < batchSize; ++made) {
        slot->GiveWork(stats->GetBaseDuration() / speedBoost);
        co_await Until([slot] { return !slot->IsWorking(); });
        // The dish gets the set's parent, not the set itself, so hiding and destroying the set
        // leaves it alone.
        const Ref<Item> product = newItem->Copy(set->Position(), set->Rotation(), set->Parent());
        // The set stays hidden while the finished dish waits for room. Dishes on their way count
        // as well: with maxItems 10, 8 in the source and 2 going there, 8 + 2 >= 10 holds up the
        // batch.
        set->SetActive(false);
        while (source->GetAllItemCount() + itemsGoingToSource >= source->maxItems) co_await Seconds(kRoomPoll);
        set->SetActive(true);
        Run(CarryToOutput(product));
    }
    set->Destroy();
    // Released only after the whole batch, since between two dishes IsWorking is false and the
    // slot would look free.
    slot->Release();
}

Routine WorkerConveyor::CarryToOutput(Ref<Item> product) {
    ++itemsGoingToSource;
    co_await Carry(product->Owner(), readyLocation->Position());
    source->AddItem(product, ItemStack::kBottom);
    --itemsGoingToSource;
}

Routine WorkerConveyor::Carry(Ref<Object> load, Vec3 destination) {
    // Matches the belt's pace in OnUpdate: 10 units at speed 5 and boost 2 take 10 / 5 / 2 = 1
    // second. Linear easing keeps load and belt in step.
    const float seconds = Distance(load->Position(), destination) / beltSpeed / speedBoost;
    MoveConveyor(seconds);
    co_await MoveTo(load, destination, seconds).WithEase(Ease::Linear);
}

}  // namespace sh
