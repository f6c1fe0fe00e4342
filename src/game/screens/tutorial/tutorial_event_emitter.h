#pragma once

#include "game/screens/tutorial/tutorial_step.h"

namespace sh {

/// Tells the tutorial, in the name of its own object, each time the player uses an `ITutorialEventSource`.
/// A step's target that has no emitter is given one.
class TutorialEventEmitter : public Component {
public:
    TutorialEventType tutorialEventType = TutorialEventType::SourceUsed;
    Ref<Object> eventSource;  ///< Its own object, unless set.

    void Describe(Fields& fields) override {
        fields.Required("tutorialEventType", tutorialEventType).Optional("eventSource", eventSource);
    }

private:
    void OnStart() override;
};

}  // namespace sh
