#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class GenericLock;
class TutorialArrow;
class TutorialCheater;

/// The player's actions that a step can wait for.
enum class TutorialEventType { SourceUsed, SinkUsed, TableCleaned, Unlocked, Upgraded, Entered, Used };

/// One thing that the tutorial asks of the player.
struct TutorialStep {
    TutorialEventType eventType = TutorialEventType::SourceUsed;
    Ref<Object> target;  ///< The object that must report the action: a `TutorialEventEmitter`'s, or a source's own.
    Ref<TutorialArrow> arrow;  ///< Without one, the manager's shared arrow is put over the target.
    std::string instruction;   ///< Shown on the HUD while the step is active.

    // What must hold before it starts.
    int levelNeeded = 0;
    float progressNeeded = 0;  ///< Of the level bar, from 0 to 1.
    std::vector<Ref<Object>> gameObjectsNeeded;
    float delayStart = 0;

    // What finishing it does.
    std::vector<Ref<GenericLock>> locksToOpen;
    std::vector<Ref<TutorialCheater>> cheatsToActivate;  ///< Upgrade pads to hide.
    std::vector<Ref<TutorialCheater>> cheatsToRemove;    ///< Upgrade pads to release.
    std::string triggerNarrative;                        ///< The id of something the boss has to say.

    void Describe(Fields& fields);

    /// Also true of a target that has been destroyed since, as an opened lock is.
    bool WaitsFor(TutorialEventType type, const Ref<Object>& object) const {
        return type == eventType && object.Life() == target.Life();
    }
};

/// A step outside the main order, started by a trigger zone or by its id.
struct TriggeredTutorialStep {
    Ref<Object> triggerer;
    std::string triggerId;
    TutorialStep step;

    void Describe(Fields& fields);
};

}  // namespace sh
