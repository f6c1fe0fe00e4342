/*
 * Subscribes to a source on start and passes each use on to the manager, if there is one at that
 * moment.
 */
#include "game/screens/tutorial/tutorial_event_emitter.h"

#include "game/foundation/core/tutorial_event_source.h"
#include "game/screens/tutorial/tutorial_event_manager.h"

namespace sh {

SH_COMPONENT(TutorialEventEmitter);

void TutorialEventEmitter::OnStart() {
    const Object& object = eventSource ? *eventSource : Owner();
    const Ref<ITutorialEventSource> source = object.Get<ITutorialEventSource>();
    if (!source) return Log::Error("TutorialEventEmitter: {} reports nothing to the tutorial", object.name);
    // The type is copied here, so changing tutorialEventType later has no effect. The reporter
    // stays this object even when eventSource is another.
    source->AddTutorialEventListener([type = tutorialEventType, reporter = Ref<Object>(Owner())] {
        if (TutorialEventManager::Instance) TutorialEventManager::Instance->AddEvent(type, reporter);
    });
}

}  // namespace sh
