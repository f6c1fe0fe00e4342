/*
 * Gives a body its walking, its carrying and a clock of its last progress. `SetOff` starts a walk
 * and `HasFinishedWalking` tells its end, which `WalkTo` polls. `OnUpdate` and `WaitFor` restart
 * the clock that `SecondsWithoutProgress` reads.
 */
#include "game/agents/person.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"

namespace sh {

void Person::Describe(Fields& fields) {
    fields.Optional("animator", animator);
}

bool Person::IsWalking() const {
    return agent && agent->Velocity() != Vec3(0);
}

double Person::SecondsWithoutProgress() const {
    // Reads 0 until a first state is noted, so one that has not begun its route never looks stuck.
    return IsLive() && !activity.empty() ? Time::Now() - lastProgress : 0;
}

Ref<Item> Person::GrabItem(ItemSource& source) {
    const Ref<Item> item = source.PickUpItem(true, ItemStack::kBottom);
    stacker->AddItemToStack(item);
    return item;
}

void Person::OnCreate() {
    agent = Get<NavAgent>();
    stacker = Get<Stacker>();
    carryAnimationController = Get<CarryAnimationController>();
    if (!animator) animator = Owner().GetInChildren<Animator>();
    NoteProgress();
}

void Person::OnUpdate() {
    const int carried = stacker->GetAllItemCount();
    if (std::exchange(lastCarried, carried) != carried) NoteProgress();
}

void Person::DestroyCarried() {
    for (const auto& item : stacker->RemoveAllItemsFromStack()) item->Owner().Destroy();
}

Routine Person::WaitFor(std::function<bool()> isThere, float interval) {
    while (!isThere()) {
        NoteWaiting();
        co_await Seconds(interval);
    }
}

Routine Person::WalkTo(Vec3 position) {
    SetOff(position);
    // The first look comes after a pause, so even the shortest walk takes 0.1 s.
    do {
        co_await Seconds(kWalkPoll);
    } while (!HasFinishedWalking());
}

void Person::SetOff(Vec3 destination) {
    agent->SetEnabled(true);
    agent->SetDestination(destination);
}

bool Person::HasFinishedWalking() const {
    // A stopped agent counts as finished too; otherwise `WalkTo` would go on polling for a walk
    // that was called off.
    return agent->RemainingDistance() <= 2 * agent->stoppingDistance || agent->IsStopped();
}

}  // namespace sh
