#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/core/singleton.h"
#include "game/screens/tutorial/tutorial_step.h"

namespace sh {

/// A restaurant's guided tutorial: shows one step at a time, and holds back level-ups until the level's steps are done.
class TutorialEventManager : public SingletonMonoBehavior<TutorialEventManager> {
public:
    Ref<Object> player;  ///< Where the guide line starts.
    std::vector<TutorialStep> tutorialSteps;
    std::vector<TriggeredTutorialStep> triggeredSteps;
    float lineRendererHeight = 1;
    float lineRendererMoveSpeed = 1;

    void Describe(Fields& fields) override;

    /// Reports an action of the player on the object of a `TutorialEventEmitter`.
    void AddEvent(TutorialEventType type, Ref<Object> object);

    /// Starts a triggered step; `onFinished` is called when the player has done it.
    void TriggerTutorialStep(const std::string& triggerId, std::function<void()> onFinished = {});
    void TriggerTutorialStep(Ref<Object> triggerer, std::function<void()> onFinished = {});
    /// The level from which that object's triggered step can start.
    int GetFirstLevelToUse(Ref<Object> triggerer) const;

    /// Whether no main step is left that could start at the current level.
    bool IsTutorialCompletedForLevel() const;

    /// For the developer menu: applies what every remaining step would have.
    void ForceCompleteTutorial();

    /// The saved index of the next main step.
    static int GetTutorialIndex();
    static void SetTutorialIndex(int index);
    int GetCurrentStep() const { return currentStepIndex; }

    /// The step that is waiting for the player now, or null.
    const TutorialStep* GetActiveStep() const { return activeStep; }

private:
    const TutorialStep* activeStep = nullptr;
    int currentStepIndex = 0;
};

}  // namespace sh
