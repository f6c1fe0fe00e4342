/*
 * Turns the player's entering and leaving of a trigger into `SetShown(true)` and
 * `SetShown(false)`, and leaves it to each kind of switch what to show. Other objects, told apart
 * by their tag, are ignored.
 */
#include "game/foundation/world/proximity_switches.h"

#include "engine/physics/collider.h"
#include "game/foundation/world/floating_ui_emitter.h"

namespace sh {

SH_COMPONENT(FloatingUIEmitterTrigger);
SH_COMPONENT(GameobjectEnablerTrigger);

bool IsPlayer(const Collider& collider) {
    return collider.Owner().tag == "Player";
}

void ProximitySwitch::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other)) SetShown(true);
}

void ProximitySwitch::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) SetShown(false);
}

void FloatingUIEmitterTrigger::Describe(Fields& fields) {
    fields.Optional("emitter", emitter);
}

// Without an `emitter` of its own it uses the one on the same object, so one of the two has to be
// there.
void FloatingUIEmitterTrigger::SetShown(bool shown) {
    (emitter ? emitter : Get<FloatingUIEmitter>())->SetVisibility(shown);
}

void GameobjectEnablerTrigger::SetShown(bool shown) {
    if (target) target->SetActive(shown);
}

}  // namespace sh
