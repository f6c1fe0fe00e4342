#pragma once

#include "engine/scene/component.h"

namespace sh {

class Animator;
class Feedback;
class Model;
class TextEmitter;

/// A cook's place at a `WorkerConveyor`. The cook works on what the machine brings, and dozes when nothing comes.
class WorkerSlot : public Component {
public:
    bool alwaysHired = false;     ///< It has its cook from the start; a lock that hides the slot makes that a hire.
    bool playerWorkable = false;  ///< It is given work even without a cook.
    Ref<Model> progressRenderer;
    Ref<Feedback> workingFeedback;
    Ref<Feedback> finishedFeedback;
    Ref<Object> workLocation;
    float workingSpeed = 1;
    Ref<Object> workerPrefab;
    float fallToSleedDelay = 1.5f;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    bool IsFree() const { return !isWorked && !reserved && (hasNpcWorker || playerWorkable) && IsLive(); }
    /// Keeps the slot for a set of ingredients that is on its way or being worked.
    void Reserve() { reserved = true; }
    void Release() { reserved = false; }

    void GiveWork(float baseDuration);
    /// Adds a share of one product.
    void DoWork(float amount);
    bool IsWorking() const { return isWorked; }

    void CreateNpcWorker();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

    void ShowProgress();
    Routine HandleWorker();
    Routine Work();
    Routine Sleep();

    bool hasNpcWorker = false;
    bool isWorked = false;
    bool reserved = false;
    float progress = 0;
    float workDuration = 5;
    Ref<Animator> workerAnimator;
    Ref<TextEmitter> sleepTextEmitter;
};

}  // namespace sh
