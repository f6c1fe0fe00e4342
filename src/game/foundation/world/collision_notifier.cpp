/*
 * Resolves the listener object to its interface once, in `SetTarget`, so that a contact costs no
 * more than a null test and a call. Without a listener, contacts are dropped.
 */
#include "game/foundation/world/collision_notifier.h"

namespace sh {

SH_COMPONENT(CollisionNotifier);

void CollisionNotifier::SetTarget(Ref<Object> listener) {
    targetListener = listener;
    target = listener ? listener->Get<ICollisionListener>() : nullptr;
}

void CollisionNotifier::OnStart() {
    // A listener that was filled in through `Describe` has not been resolved yet.
    SetTarget(targetListener);
    if (!target) Log::Error("Target listener does not implement ICollisionListener");
}

void CollisionNotifier::OnTriggerEnter(Collider& other) {
    if (target) target->OnNotifierTriggerEnter(other);
}

}  // namespace sh
