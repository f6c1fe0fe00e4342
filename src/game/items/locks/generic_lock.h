#pragma once

#include "engine/scene/component.h"

namespace sh {

class Feedback;
class VirtualCamera;

/// Keeps objects hidden until it is opened, then reveals them in a short sequence and removes its own object.
/// It saves nothing: whoever opened it opens it again at the next load.
class GenericLock : public Component {
public:
    using Objects = std::vector<Ref<Object>>;
    using Del_OnUnlocked = Signal<Ref<GenericLock>>;

    // The lists in the order of the reveal, each with whether it is hidden while the lock is shut.
    Objects toDestroyEarly;
    bool disableToDestroyEarlyOnStart = false;
    Objects toEnableEarly;
    bool disableToEnableEarlyOnStart = true;
    Objects toDestoyWithScaleDown;
    bool disableToDestroyedWithScaleUpStart = false;
    Objects toEnableWithScaleUp;
    bool disableToEnabledWithScaleUpOnStart = true;
    Objects toEnable;
    bool disableToEnabledOnStart = true;
    Objects toDestroy;
    bool disableToDestroyOnStart = false;

    std::vector<Ref<GenericLock>> attachedLocks;  ///< Shut and opened together with this one.
    float scaleDownDuration = 0.7f;
    float scaleUpDuration = 0.7f;
    float delayUnlock = 0.5f;
    Ref<VirtualCamera> focusCamera;                 ///< Shows an animated reveal, which then waits for focus.
    Ref<Feedback> unlockFeedbackEarly;              ///< Played as things start to grow.
    Ref<Feedback> unlockFeedback;                   ///< Played at the end; the one on this object unless set.
    std::vector<Ref<Feedback>> technicalFeedbacks;  ///< Played at the end, also of a skipped reveal.
    bool disableOnly = false;                       ///< Deactivates what it would otherwise destroy.

    Del_OnUnlocked OnUnlock;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// Hides what the lock guards, unless it is `unlocked`. Only the first call counts.
    virtual void Initialize(bool unlocked);
    /// With `skip` there is no delay, animation, camera or sound: that is how a load restores it.
    virtual void Unlock(bool skip);
    bool IsUnlocked() const { return isUnlocked; }

    /// Opens those of the locks that are still there and shut.
    static void UnlockAll(const std::vector<Ref<GenericLock>>& locks, bool skip);

protected:
    /// Runs as things start to grow.
    virtual void OnUnlockAction() {}
    bool IsInitialized() const { return initialized; }

private:
    void OnStart() override { Initialize(false); }
    void OnDestroy() override;

    void HideGuarded();
    RoutineHandle RunEvenIfHidden(Routine routine);
    Routine Open(bool skip);
    static Routine FocusedReveal(Ref<GenericLock> lock);
    Routine UnlockingActions(bool skip);
    Routine Shrink(bool skip);
    Routine Grow(bool skip);
    void RemoveAll(const Objects& objects) const;

    bool isUnlocked = false;
    bool isLevelingUp = false;
    bool initialized = false;
    Ref<Component> runner;
};

}  // namespace sh
