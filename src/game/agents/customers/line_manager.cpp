/*
 * Runs a queue as a row of slots measured from the line's own position. Somebody on the way holds
 * a reservation, which becomes a place on joining, and both count towards the line's size. Each
 * join or departure leads to an arrangement that slides the waiters to their slots and then calls
 * the head.
 */
#include "game/agents/customers/line_manager.h"

#include "engine/navigation/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(LineManager);

namespace {

constexpr float kMoveUpDelay = 0.3f;
constexpr float kHeadCallDelay = 0.1f;
constexpr float kSlotTolerance = 0.05f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kTurnSeconds = 0.2f;

}  // namespace

void LineManager::Describe(Fields& fields) {
    fields.Optional("maxCount", maxCount).Optional("lineSpacing", lineSpacing).Optional("targetObject", targetObject);
}

void LineManager::Check(Problems& problems) {
    if (targetObject && !Source()) problems.Add(Origin(), "the line's targetObject has no ItemSource");
}

void LineManager::ReserveQueue(Ref<NavAgent> agent) {
    DropReservation(agent);
    reservers.push_back(agent);
}

void LineManager::EnterQueue(LineWaiter waiter) {
    // The reservation goes as the place is taken, so the same person is not counted twice.
    DropReservation(waiter.agent);
    // The length includes the gap behind each waiter. With two waiters 0.5 long and a spacing of
    // 0.2, the second stands at 0.7 and a newcomer heads for 1.4.
    lineLength += waiter.length + lineSpacing;
    lineWaiters.push_back(std::move(waiter));
    Arrange();
}

void LineManager::LeaveQueue(Ref<NavAgent> agent) {
    DropReservation(agent);
    const auto waiter = std::ranges::find(lineWaiters, agent, &LineWaiter::agent);
    if (waiter == lineWaiters.end()) {
        Log::Error("Could not find waiter in line: -1");
        return;
    }
    // A slide that is still under way would drag it back.
    KillTweens(waiter->transform);
    // This must take off just what EnterQueue added. The length shrinks at once, though the others
    // move up 0.3 s later, so newcomers already head for the new end.
    lineLength -= waiter->length + lineSpacing;
    lineWaiters.erase(waiter);
    After(kMoveUpDelay, [this] { Arrange(); });
}

Ref<ItemSource> LineManager::Source() const {
    return targetObject ? targetObject->Get<ItemSource>() : nullptr;
}

int LineManager::Stock() const {
    const auto counter = Owner().Parent() ? Owner().Parent()->Get<ItemSource>() : nullptr;
    // A line without a counter above it has a stock of 0, so FindStockedFoodLine passes it over.
    return counter ? counter->GetAllItemCount() : 0;
}

void LineManager::DropReservation(const Ref<NavAgent>& agent) {
    const auto reservation = std::find(reservers.begin(), reservers.end(), agent);
    if (reservation != reservers.end()) reservers.erase(reservation);
}

void LineManager::Arrange() {
    if (lineWaiters.empty()) return;
    float offset = 0;
    for (const LineWaiter& waiter : lineWaiters) {
        const Vec3 slot = SlotAt(offset);
        // Waiters already in their slot are left alone, so a new arrangement does not restart
        // their movement.
        if (Distance(waiter.transform->Position(), slot) > kSlotTolerance) {
            KillTweens(waiter.transform);
            Sequence(waiter.transform)
                .Append(MoveTo(waiter.transform, slot, kSlideSeconds))
                .Append(RotateTo(waiter.transform, Facing(), kTurnSeconds));
        }
        offset += waiter.length + lineSpacing;
    }
    // The call comes after 0.1 s, so a head with a 0.4 s slide to make may be called while it is
    // still moving.
    After(kHeadCallDelay, [this] { CallHead(); });
}

void LineManager::CallHead() {
    // The line may have emptied during the delay.
    if (lineWaiters.empty()) return;
    // A copy, because the head may leave the line from inside the call.
    if (const auto callback = lineWaiters.front().firstInLineCallback) callback();
}

}  // namespace sh
