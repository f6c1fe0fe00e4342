#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/foundation/core/state_machine.h"
#include "game/items/stacks/item_stack.h"

namespace sh {

class Feedback;
class NavAgent;

enum class DeliveryDriverState { Begin, GoToLoadPoint, WaitForItems, PickUpItems, GoToExit, End };

/// The truck of one order: it drives up, waits until the order is complete or its time is over, loads, and leaves.
class DeliveryDriver : public Component {
public:
    Ref<Object> itemStackRoot;
    Ref<Feedback> honkFeedback;
    float honkIntervallWhileWaiting = 30;
    Ref<Object> boxLid;  ///< Authored open.
    Vec3 boxLidClosedRotation{-90, 0, 0};
    Ref<Object> list;  ///< The sign that shows it still wants something.

    void Describe(Fields& fields) override;

    /// Has it leave without loading, as soon as it is waiting.
    void Leave() { shouldLeave = true; }

    /// Drives until it is there, as near as it can get, or `interruptCallback` says so.
    virtual Routine GoTo(Vec3 position, std::function<bool()> interruptCallback, bool addRandomPosition);

private:
    void OnCreate() override;
    void OnStart() override;

    void OnStateChange(DeliveryDriverState state);
    Routine GoToLoadPoint();
    Routine WaitForItems();
    Routine PickUpItems();
    Routine GoToExit();

    StateMachine<DeliveryDriverState> stateMachine;
    Ref<NavAgent> agent;
    ItemStack itemStack;
    Vec3 boxLidOpenRotation{0};
    bool shouldLeave = false;
    bool levelUp = false;  ///< The horn is silent during the ceremony.
};

}  // namespace sh
