/*
 * Names the fields of main and triggered steps for loading.
 */
#include "game/screens/tutorial/tutorial_step.h"

#include "game/items/locks/generic_lock.h"
#include "game/screens/tutorial/tutorial_arrow.h"
#include "game/screens/tutorial/tutorial_cheater.h"

namespace sh {

void TutorialStep::Describe(Fields& fields) {
    // Only these two must be given; a field left out keeps its default from the struct, such as
    // level 0.
    fields.Required("eventType", eventType).Required("target", target);
    fields.Optional("arrow", arrow).Optional("instruction", instruction);
    fields.Optional("levelNeeded", levelNeeded).Optional("progressNeeded", progressNeeded);
    fields.Optional("gameObjectsNeeded", gameObjectsNeeded).Optional("delayStart", delayStart);
    fields.Optional("locksToOpen", locksToOpen).Optional("triggerNarrative", triggerNarrative);
    fields.Optional("cheatsToActivate", cheatsToActivate).Optional("cheatsToRemove", cheatsToRemove);
}

void TriggeredTutorialStep::Describe(Fields& fields) {
    // Either key can start the step. Lookups reject null and empty keys, so a step with neither
    // cannot be triggered.
    fields.Optional("triggerer", triggerer).Optional("triggerId", triggerId).Required("step", step);
}

}  // namespace sh
