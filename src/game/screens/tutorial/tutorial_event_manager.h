#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/core/singleton.h"
#include "game/screens/tutorial/tutorial_step.h"

namespace sh {

class ItemSink;
class Line;

/// A restaurant's guided tutorial: shows one step at a time, and holds back level-ups until the level's steps are done.
class TutorialEventManager : public SingletonMonoBehavior<TutorialEventManager> {
public:
    Ref<Object> player;  ///< Where the guide line starts.
    std::vector<TutorialStep> tutorialSteps;
    std::vector<TriggeredTutorialStep> triggeredSteps;
    Ref<TutorialArrow> sharedArrow;  ///< For the steps that have none of their own.
    float lineRendererHeight = 1;
    float lineRendererMoveSpeed = 1;

    /// A step began or ended, or its instruction changed.
    Signal<> OnStepChanged;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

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
    /// What the player is asked to do now; empty for nothing.
    std::string_view GetInstruction() const;

private:
    struct CachedEvent {
        TutorialEventType type;
        Ref<Object> object;
    };

    struct FinishedCallback {
        const TutorialStep* step;
        std::function<void()> call;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override { DrawGuideLine(); }

    std::vector<const TutorialStep*> AllSteps() const;
    /// The next main step, or null when all are done.
    const TutorialStep* CurrentMainStep() const;
    const TriggeredTutorialStep* FindTriggered(Ref<Object> triggerer) const;
    bool IsCached(const TutorialStep& step) const;

    void HandleStepsFromTo(int first, int end);
    void TryTriggerCurrentStep();
    void TriggerStep(const TriggeredTutorialStep* triggered, std::function<void()> onFinished);

    Routine Handle();
    float TimeUntilReady(const TutorialStep& step) const;
    void StartStep(const TutorialStep& step);
    void ActivateTutorialStep(const TutorialStep& step);
    void FinalizeActiveStep();
    void HandleSequential(const TutorialStep& step);

    void HelpWithActiveStep();
    Ref<ItemSink> FindBinToMakeRoomFor(const TutorialStep& step) const;

    void ShowArrow(Ref<TutorialArrow> ownArrow, Ref<Object> target);
    void StopPointing();
    void DrawGuideLine();

    std::deque<const TutorialStep*> stepsToHandle;
    const TutorialStep* delayedStep = nullptr;
    const TutorialStep* activeStep = nullptr;
    RoutineHandle delayedStart;
    std::vector<FinishedCallback> onTutorialFinishedCallbacks;
    std::vector<CachedEvent> cachedEvents;  ///< Actions that cannot be repeated, done before their step came up.
    int currentStepIndex = 0;
    double lastUnhindered = 0;  ///< When the player's hands were last not in the way.
    bool pointsAtBin = false;

    Ref<TutorialArrow> shownArrow;
    Ref<Line> lineRenderer;  ///< The first one on or below its object.
    float lineRendererOffset = 0;
};

}  // namespace sh
