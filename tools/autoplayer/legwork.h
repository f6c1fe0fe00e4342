/*
 * Declares the part that turns a chosen errand into walking, standing and waiting, using the
 * surroundings and planner to decide when to stop.
 */
#pragma once

#include "autoplayer/finger.h"
#include "autoplayer/planner.h"

namespace sh {

/// Runs errands by steering the player's character.
class Legwork {
public:
    // All three are kept by reference, so they have to outlive this object and any errand still
    // running.
    Legwork(Finger& finger, const Surroundings& around, const Planner& planner)
        : finger(finger), around(around), planner(planner) {}

    /// Gives whether it could be done.
    Task<bool> Do(Errand errand);

private:
    Task<bool> Carry(Errand errand);
    Task<bool> Await(Ref<Object> output, ItemType dish);
    Task<bool> Sweep(Ref<Object> first);
    Task<bool> Pay(Ref<Object> pad);
    Routine Load(ItemType item);
    Ref<ItemSource> NextSource(ItemType item) const;
    // Patience is the time allowed beyond the player's stacking speed for the next item to move.
    Routine StandWhileItemsMove(std::function<bool()> isDone, float patience = 0.5f);

    Task<bool> StepOnto(Ref<Object> place);
    // The condition is tested before each frame's steering, so one that already holds causes no
    // movement.
    Task<bool> WalkTo(Vec3 goal, std::function<bool()> isThere);
    bool StandsIn(const Collider& trigger) const;
    Vec3 Here() const;

    Finger& finger;
    const Surroundings& around;
    const Planner& planner;
};

}  // namespace sh
