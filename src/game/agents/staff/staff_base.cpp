/*
 * Carries a worker from candidate to employee, and supplies the steps from which jobs are built.
 * Land drops it and leads to Wait; Initiate ends that show and readies the agent and the stack.
 * The steps are coroutines: a walk through GoTo can be broken off by a callback once its target
 * has nothing to offer, and the loops that follow move one item at a time. They look at source,
 * sink and hands again on every pass, since all of these can change during the waits between
 * items.
 */
#include "game/agents/staff/staff_base.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/tween/tween.h"
#include "game/agents/speech/speech_bubble_trigger.h"
#include "game/agents/staff/common_staff_manager.h"
#include "game/agents/staff/drink_staff_manager.h"
#include "game/agents/staff/staff_area_prioritizer_manager.h"
#include "game/foundation/core/util.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"

namespace sh {
namespace {

constexpr float kFoodInterval = 0.25f;
constexpr float kIngredientInterval = 0.1f;
constexpr double kPatienceAtFullSink = 1;
constexpr int kTableRetries = 10;
constexpr float kTablePoll = 0.1f;
const Vec3 kBeforeDrinkTable{0, 0, -0.6f};

constexpr float kWalkRemarkDelay = 1;
constexpr float kIdleRemarkDelay = 2;

constexpr float kFallHeight = 80;
constexpr float kFallSeconds = 2;
constexpr float kGettingUpSeconds = 1.9f;

}  // namespace

void StaffBase::Describe(Fields& fields) {
    Person::Describe(fields);
    fields.Optional("staffType", staffType)
        .Optional("maxCarryCapacity", maxCarryCapacity)
        .Optional("speedInMinLevel", speedInMinLevel)
        .Optional("speedInMaxLevel", speedInMaxLevel);
}

void StaffBase::Initiate(bool /*instant*/) {
    // The flag is set before the component is enabled, so the call that OnStart makes for a hired
    // worker returns here. A second pass would take an upgraded capacity for the original one.
    if (std::exchange(initiated, true)) return;
    waiting = false;
    // One who is hired in mid-air is needed on the floor.
    CompleteTweens(Owner());
    SetEnabled(true);
    carryAnimationController->SetEnabled(true);
    carryAnimationController->Refresh();
    if (CommonStaffManager::Instance) agent->avoidancePriority = CommonStaffManager::Instance->GetPriority();
    originalMaxCarryCapacity = maxCarryCapacity;
    NoteProgress();
}

void StaffBase::SetSpeedLevel(int speedLevel, int maxSpeedLevel) {
    // Speed grows evenly with the level: level 2 of 4, with speeds from 4 to 6, gives a share of
    // 0.5 and a speed of 5.
    const float share = InverseLerp(0, static_cast<float>(maxSpeedLevel), static_cast<float>(speedLevel));
    agent->speed = Lerp(speedInMinLevel, speedInMaxLevel, share);
}

void StaffBase::SetCapacityLevel(int capacityLevel) {
    // Levels add to the original capacity, not to the current one: from 2, level 1 gives 3 and
    // level 3 gives 5. The stacker has a limit of its own, which must follow, as HandsAreFull
    // reads only maxCarryCapacity.
    maxCarryCapacity = originalMaxCarryCapacity + capacityLevel;
    stacker->maxStackSize = maxCarryCapacity;
}

void StaffBase::Land() {
    Run(FallFromSky());
}

Routine StaffBase::FallFromSky() {
    // Read before the worker is lifted, as this is where the fall must end.
    const Vec3 ground = Position();
    animator->Play("Fall");
    Owner().SetPosition({ground.x, kFallHeight, ground.z});
    co_await MoveTo(Owner(), ground, kFallSeconds).WithEase(Ease::Linear);
    // Initiate completes the tween of a worker hired during the fall, and the landing and waving
    // must then not play over its work.
    if (initiated) co_return;
    animator->SetTrigger("Land");
    co_await Seconds(kGettingUpSeconds);
    // Hiring can also happen while it gets up. Calling Wait then would set the flag that Initiate
    // has cleared, and Cheer would answer again.
    if (!initiated) Wait();
}

void StaffBase::Wait() {
    waiting = true;
    animator->Play("Wave");
}

void StaffBase::Cheer() {
    if (waiting && !animator->IsInState("Cheer")) animator->SetTrigger("Cheer");
}

void StaffBase::OnCreate() {
    Person::OnCreate();
    // GoTo and Idle use this without a check, so a worker needs the component.
    staffSpeechBubbleTrigger = Get<StaffSpeechBubbleTrigger>();
}

void StaffBase::OnEnable() {
    // Being enabled is what gives a worker its place among its colleagues, so a disabled template
    // takes up no area.
    if (const auto prioritizer = StaffAreaPrioritizerManager::Instance) prioritizer->AddStaff(*this);
}

void StaffBase::OnDisable() {
    if (const auto prioritizer = StaffAreaPrioritizerManager::Instance) prioritizer->RemoveStaff(*this);
}

Task<bool> StaffBase::GoTo(Vec3 position, Interrupt interruptCallback, bool addRandomPosition) {
    if (addRandomPosition) position = Scattered(position);
    SetOff(position);
    agent->SetStopped(false);
    co_await NextFrame();
    co_await NextFrame();
    staffSpeechBubbleTrigger->SetSpeechMoment(StaffSpeechMomentType::GoTo, kWalkRemarkDelay);

    bool arrived = false;
    while (!arrived && !agent->IsStopped()) {
        co_await Seconds(kWalkPoll);
        // Twice the stopping distance is near enough, so a worker need not reach the exact spot.
        arrived =
            Distance(Position(), position) <= 2 * agent->stoppingDistance || agent->HasArrived() || agent->IsStopped();
        // The agent's stopped flag carries the interruption: it ends the loop and makes the result
        // false. The callback is asked even on the pass that arrives, so a worker who reaches a
        // target that has just run out also gets false. Without a callback the flag is cleared on
        // each pass.
        agent->SetStopped(interruptCallback && interruptCallback());
    }
    staffSpeechBubbleTrigger->SetSpeechMoment(StaffSpeechMomentType::None);
    co_return !agent->IsStopped();
}

Task<bool> StaffBase::GoToSilently(Vec3 position, bool addRandomPosition) {
    co_await WalkTo(addRandomPosition ? Scattered(position) : position);
    co_return true;
}

Task<bool> StaffBase::GoNear(Ref<Object> checkPoint, float radius) {
    const Vec3 middle = checkPoint ? checkPoint->Position() : Position();
    // The spot is already scattered and chosen for its room, so GoTo is told not to shift it
    // again. Without a check point the worker strolls around where it stands.
    return GoTo(Roomiest([&] { return Scatter(middle + Util::V3(Random::InsideUnitCircle()) * radius); }), {}, false);
}

Task<bool> StaffBase::GoToSource(Ref<ItemSource> source, ItemType itemType) {
    if (!source) co_return false;
    // The walk has to be awaited here rather than returned: the callback refers to this
    // coroutine's parameters, which must live until the walk ends.
    co_return co_await GoTo(source->Position(), [&] { return !Offers(source, itemType); });
}

Task<Ref<ItemSource>> StaffBase::FindDrinkTableToClear() {
    for (int retries = 0;; ++retries) {
        const Ref<ItemSource> table = DrinkStaffManager::Instance->GetNextDrinkTableSource();
        if (Offers(table, ItemType::Any)) co_return table;
        NoteWaiting();
        // Checked after the look, so there are 11 looks with 10 waits of 0.1 s between them, which
        // makes about 1 s.
        if (retries == kTableRetries) co_return nullptr;
        co_await Seconds(kTablePoll);
    }
}

Routine StaffBase::ClearTable(Ref<ItemSource> table, Vec3 offset) {
    stacker->SetManualOnly(false);
    // The items move during the walk, so an emptied table or full hands end it, and its result
    // does not matter. The stacker goes back to manual afterwards in either case, or it would keep
    // transferring by itself during later steps.
    co_await GoTo(table->Position() + offset, [&] { return !Offers(table, ItemType::Any) || HandsAreFull(); }, false);
    stacker->SetManualOnly(true);
}

Routine StaffBase::ClearDrinkTable(Ref<ItemSource> table) {
    return ClearTable(table, kBeforeDrinkTable);
}

Routine StaffBase::GoToDrinkCheckPoint() {
    co_await GoNear(DrinkStaffManager::Instance->drinkServerCheckPoint);
    if (Carried() > 0) Log::Warning("Bar server has items in stack");
}

Task<Ref<ItemSink>> StaffBase::ChooseDirtyPlatesSink() {
    Ref<ItemSink> sink;
    // Every look stores its candidate in sink, so the one that ended the idling is the one
    // returned. It had room at that moment, but may have filled up during the pause.
    co_await IdleUnless([&] { return HasRoom(sink = CommonStaffManager::Instance->GetNextDirtyPlatesSink()); });
    co_await Seconds(kPauseBeforeWalk);
    co_return sink;
}

Routine StaffBase::PickUpItems(Ref<ItemSource> source, ItemType itemType, float timeout) {
    const double start = Time::Now();
    // Infinity as the timeout never ends the loop, and 0 still allows a first item, as no time has
    // passed yet.
    while (!HandsAreFull() && Offers(source, itemType) && Time::Now() - start <= timeout) {
        if (itemType == ItemType::Any) {
            GrabItem(*source);
        } else {
            stacker->AddItemToStack(source->PickUpItem(true, itemType));
        }
        co_await Seconds(kItemInterval);
    }
}

Routine StaffBase::DropAllItems(Ref<ItemSink> sink, float timeout) {
    const double start = Time::Now();
    // Counts landed items only, so the loop can end while others are still flying to the stack.
    // The loops that ask Carried wait for those.
    while (stacker->GetItemCount() > 0 && Time::Now() - start < kLongestDrop && Time::Now() - start <= timeout) {
        HandOver(*sink, ItemType::Any);
        co_await Seconds(kItemInterval);
    }
}

Routine StaffBase::DropWhileThereIsRoom(Ref<ItemSink> sink, std::function<void()> onDropped) {
    double lastDrop = Time::Now();
    // Patience runs from the last item handed over, not from the start: a sink that frees a place
    // every 0.8 s is served until the hands are empty.
    while (Carried() > 0 && Time::Now() - lastDrop < kPatienceAtFullSink) {
        if (HandOver(*sink, ItemType::Any)) {
            lastDrop = Time::Now();
            if (onDropped) onDropped();
        }
        co_await Seconds(kItemInterval);
    }
}

Routine StaffBase::DropUntilFull(Ref<ItemSink> sink) {
    while (Carried() > 0 && HasRoom(sink)) {
        HandOver(*sink, ItemType::Any);
        co_await Seconds(kItemInterval);
    }
}

Routine StaffBase::TakeFood(Ref<ItemSource> source, Ref<ItemSink> sink, ItemType itemType) {
    const auto count = [&] { return itemType == ItemType::Any ? Carried() : CarriedOfKind(itemType); };
    // With a capacity of 2 and one dish in hand, an empty source sends the worker off with that
    // one; with none in hand it waits. A sink that fills up meanwhile ends the wait with nothing
    // taken.
    while (HasRoom(sink) && count() < maxCarryCapacity && (source->CanPickUp() || count() == 0)) {
        if (source->CanPickUp()) {
            GrabItem(*source);
        } else {
            NoteWaiting();
        }
        co_await Seconds(kFoodInterval);
    }
}

Task<bool> StaffBase::TakeIngredient(Ref<WorkerConveyor> cooker, ItemType itemType, Ref<ItemSource> source,
                                     bool waitForSource) {
    const auto& setups = cooker->sinkSetups;
    const auto setup = std::ranges::find(setups, itemType, [](const auto& input) { return input.sink->itemType; });
    // A cooker without an input for this ingredient needs none of it, which counts as success.
    if (setup == setups.end()) co_return true;
    const Ref<ItemSink> sink = setup->sink;
    const int need = maxCarryCapacity * setup->amountNeed;
    // The capacity counts portions here: 2 with an amountNeed of 3 allows 6 items, but if the sink
    // can take only 4, it stops at 4. The sink is asked on every pass, as its room can change
    // meanwhile.
    while (CarriedOfKind(itemType) < std::min(need, sink->CanReceiveAmount())) {
        if (source->CanPickUp()) {
            GrabItem(*source);
        } else {
            NoteWaiting();
            // False does not mean empty hands: some of the ingredient may have been taken before
            // the source ran out.
            if (!waitForSource) co_return false;
        }
        co_await Seconds(kIngredientInterval);
    }
    co_return true;
}

Routine StaffBase::DropIngredient(Ref<ItemSink> sink) {
    const ItemType itemType = sink->itemType;
    while (CarriedOfKind(itemType) > 0) {
        if (HandOver(*sink, itemType)) {
            // HandOver fails both for a full sink and for an item that has not landed. Only a
            // landed one is thrown away; one in flight is left for a later pass.
            co_await Seconds(kItemInterval);
        } else if (stacker->itemStack.ContainsType(itemType, false)) {
            stacker->RemoveItemFromStack(itemType)->Owner().Destroy();
            co_await Seconds(kIngredientInterval);
        }
        // While items are still flying neither branch waits, and without this line the loop would
        // spin without ever letting a frame pass.
        co_await NextFrame();
    }
}

Routine StaffBase::Idle(Interrupt interruptCallback, float callbackInterval) {
    staffSpeechBubbleTrigger->SetSpeechMoment(StaffSpeechMomentType::Idle, kIdleRemarkDelay);
    if (interruptCallback()) co_return;
    carryAnimationController->SetIdlingState(true);
    co_await Seconds(callbackInterval);
    NoteWaiting();
    co_await WaitFor(interruptCallback, callbackInterval);
    staffSpeechBubbleTrigger->SetSpeechMoment(StaffSpeechMomentType::None);
    carryAnimationController->SetIdlingState(false);
}

Routine StaffBase::IdleUnless(Interrupt findsWork) {
    // Looking first leaves speech and animation alone when there is work. Idle asks again at once,
    // so after a failed look a callback that takes targets in turn has moved on twice.
    if (!findsWork()) co_await Idle(findsWork);
}

int StaffBase::Carried() const {
    return stacker->GetAllItemCount();
}

int StaffBase::CarriedOfKind(ItemType itemType) const {
    return stacker->itemStack.CountType(itemType, true);
}

bool StaffBase::HandOver(ItemSink& sink, ItemType itemType) {
    if (sink.CanReceiveAmount() <= 0) {
        NoteWaiting();
        return false;
    }
    const bool any = itemType == ItemType::Any;
    if (any ? stacker->GetItemCount() == 0 : !stacker->itemStack.ContainsType(itemType, false)) return false;
    // The item leaves the stack only after room and a landed item are both certain, so none is
    // taken off without a place to go.
    sink.AddItem(true, any ? stacker->RemoveItemFromStack(ItemStack::kTop) : stacker->RemoveItemFromStack(itemType));
    return true;
}

bool StaffBase::Offers(const Ref<ItemSource>& source, ItemType itemType) {
    return source && (itemType == ItemType::Any ? source->CanPickUp() : source->CanPickUp(itemType));
}

bool StaffBase::HasRoom(const Ref<ItemSink>& sink) {
    return sink && sink->CanReceiveAmount() > 0;
}

Vec3 StaffBase::Scatter(Vec3 position) const {
    position.x += Random::Range(0.0f, 2 * agent->radius);
    position.z += Random::Range(0.0f, 2 * agent->radius);
    return position;
}

/// Keeps workers who are sent to the same place from standing on one another.
Vec3 StaffBase::Scattered(Vec3 position) const {
    return Roomiest([&] { return Scatter(position); });
}

/// Of a few spots drawn one after another, the first with room for this worker, or else the one with most. A spot in a
/// counter or a machine counts where the worker would stand, on the floor beside it.
Vec3 StaffBase::Roomiest(const std::function<Vec3()>& draw) const {
    constexpr int kDraws = 6;
    constexpr float kReach = 3;
    Navigation& navigation = Use<Navigation>();
    const auto roomAt = [&](Vec3 spot) {
        // The nearest walkable point within 3 units serves only to measure the room; the spot
        // itself is returned as drawn.
        return navigation.RoomAt(navigation.NearestPoint(spot, kReach).value_or(spot), agent.Get());
    };
    Vec3 best = draw();
    float bestRoom = roomAt(best);
    // At most 6 draws, counting the first. With a radius of 0.5, rooms of 0.3, 0.7 and 1.2 stop
    // the search at the third, as it reaches 1.0.
    for (int drawn = 1; drawn < kDraws && bestRoom < 2 * agent->radius; ++drawn) {
        const Vec3 spot = draw();
        const float room = roomAt(spot);
        if (room > bestRoom) {
            best = spot;
            bestRoom = room;
        }
    }
    return best;
}

}  // namespace sh
