/*
 * Hides the listed objects when a lock is initialized and brings them out when it is opened.
 * Unlock() marks the lock open at once and starts Open(), which waits out a level-up and the
 * delay, then has UnlockingActions() played directly or through the focus handler, and last
 * destroys the lock's object. The actions run on a separate runner object, so hiding the lock does
 * not stop them, while destroying it does. With `skip`, Open() goes straight to the actions.
 */
#include "game/items/locks/generic_lock.h"

#include "engine/audio/feedback.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/camera_handler.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/items/locks/unlock_listener.h"
#include "game/player/money/player_resources.h"
#include "game/screens/missions/mission_event_emitter.h"

namespace sh {
namespace {

/// How long the camera looks at the place before and after the reveal.
constexpr float kLookBefore = 0.7f;
constexpr float kLookAfter = 0.5f;
/// Lets the last effects on the lock's own object play out.
constexpr float kLinger = 1;

// The factor multiplies the time, so a smaller one is faster: 0.7 s at 0.5 becomes 0.35 s. Without
// PlayerResources the time stays as it is.
float Scaled(float seconds) {
    return PlayerResources::Instance ? seconds * PlayerResources::Instance->unlockingSpeedUp : seconds;
}

void Hide(const GenericLock::Objects& objects) {
    for (const Ref<Object>& object : objects) {
        if (!object) continue;
        // Once hidden they would get no first-frame step, and what they guard would stay in view.
        for (const Ref<GenericLock>& inner : object->GetAllInChildren<GenericLock>()) inner->Initialize(false);
        object->SetActive(false);
    }
}

void Reveal(const GenericLock::Objects& objects) {
    for (const Ref<Object>& object : objects) {
        if (!object) continue;
        object->SetActive(true);
        // Called after the activation, so that the listener's object is already switched on.
        if (const auto listener = object->Get<IUnlockListener>()) listener->OnUnlock();
    }
}

void Play(Ref<Feedback> feedback) {
    if (feedback) feedback->Play();
}

}  // namespace

SH_COMPONENT(GenericLock);

void GenericLock::Describe(Fields& fields) {
    fields.Optional("toEnableEarly", toEnableEarly)
        .Optional("disableToEnableEarlyOnStart", disableToEnableEarlyOnStart)
        .Optional("toDestroyEarly", toDestroyEarly)
        .Optional("disableToDestroyEarlyOnStart", disableToDestroyEarlyOnStart)
        .Optional("toEnable", toEnable)
        .Optional("disableToEnabledOnStart", disableToEnabledOnStart)
        .Optional("toDestroy", toDestroy)
        .Optional("disableToDestroyOnStart", disableToDestroyOnStart)
        .Optional("toEnableWithScaleUp", toEnableWithScaleUp)
        .Optional("disableToEnabledWithScaleUpOnStart", disableToEnabledWithScaleUpOnStart)
        .Optional("toDestoyWithScaleDown", toDestoyWithScaleDown)
        .Optional("disableToDestroyedWithScaleUpStart", disableToDestroyedWithScaleUpStart)
        .Optional("attachedLocks", attachedLocks)
        .Optional("scaleDownDuration", scaleDownDuration)
        .Optional("scaleUpDuration", scaleUpDuration)
        .Optional("delayUnlock", delayUnlock)
        .Optional("focusCamera", focusCamera)
        .Optional("unlockFeedbackEarly", unlockFeedbackEarly)
        .Optional("unlockFeedback", unlockFeedback)
        .Optional("technicalFeedbacks", technicalFeedbacks)
        .Optional("disableOnly", disableOnly);
}

// Reports setups that the opening would spoil. It looks at the three lists that are revealed, not
// at those to be removed.
void GenericLock::Check(Problems& problems) {
    const auto report = [&](const Object& object, std::string_view why) {
        problems.Add(Origin(), fmt::format("{} reveals {}, which {}", Owner().Path(), object.name, why));
    };
    for (const Objects* list : {&toEnableEarly, &toEnableWithScaleUp, &toEnable}) {
        for (const Ref<Object>& object : *list) {
            if (!object) continue;
            if (object->IsWithin(Owner())) report(*object, "is destroyed with the lock");
            if (!object->IsActiveSelf()) report(*object, "must be authored active and left to the lock to hide");
            // Grow() ends at scale 1 whatever the object had before, so another authored scale
            // would be lost.
            if (list == &toEnableWithScaleUp && object->LocalScale() != Vec3(1)) report(*object, "must have scale 1");
        }
    }
    if (focusCamera && focusCamera->Owner().IsWithin(Owner())) {
        problems.Add(Origin(), fmt::format("the focus camera of {} is destroyed with the lock", Owner().Path()));
    }
}

void GenericLock::Initialize(bool unlocked) {
    // OnStart() also calls this with false. If a subclass or another lock was here first, that
    // late call must not hide things again.
    if (std::exchange(initialized, true)) return;
    Hub::on<HubEvent::LevelUpStart>(this, [this] { isLevelingUp = true; });
    Hub::on<HubEvent::LevelUpEnd>(this, [this] { isLevelingUp = false; });
    // A lock may be opened before it is initialized; what it has revealed then stays in view.
    if (!unlocked && !isUnlocked) HideGuarded();
    if (!unlockFeedback) unlockFeedback = Get<Feedback>();
}

void GenericLock::HideGuarded() {
    if (disableToEnableEarlyOnStart) Hide(toEnableEarly);
    if (disableToDestroyEarlyOnStart) Hide(toDestroyEarly);
    if (disableToEnabledWithScaleUpOnStart) Hide(toEnableWithScaleUp);
    if (disableToDestroyedWithScaleUpStart) Hide(toDestoyWithScaleDown);
    if (disableToEnabledOnStart) Hide(toEnable);
    if (disableToDestroyOnStart) Hide(toDestroy);
    for (const Ref<GenericLock>& attached : attachedLocks) {
        if (attached) attached->Initialize(false);
    }
}

void GenericLock::Unlock(bool skip) {
    // Set before the reveal has played, so IsUnlocked() is already true during the delay and the
    // animation. A repeated call starts no second reveal, but it still reaches the attached locks
    // and the listeners.
    if (std::exchange(isUnlocked, true)) {
        Log::Warning("Trying to unlock an already unlocked lock: {}", Owner().name);
    } else {
        RunEvenIfHidden(Open(skip));
    }
    for (const Ref<GenericLock>& attached : attachedLocks) {
        if (attached) attached->Unlock(skip);
    }
    OnUnlock.Emit(this);
}

void GenericLock::UnlockAll(const std::vector<Ref<GenericLock>>& locks, bool skip) {
    for (const Ref<GenericLock>& lock : locks) {
        // Passing over open locks spares them the warning and a second OnUnlock signal.
        if (lock && !lock->IsUnlocked()) lock->Unlock(skip);
    }
}

// Another lock may hide this one at any time, which would end a routine on its own object.
RoutineHandle GenericLock::RunEvenIfHidden(Routine routine) {
    // Made at the first opening and kept for later routines. It is an object of its own, so
    // OnDestroy() has to remove it by hand.
    if (!runner) runner = Object::Create(Owner().name + " (opening)")->Add<Component>();
    return runner->Run(std::move(routine));
}

void GenericLock::OnDestroy() {
    if (!runner) return;
    // The routines use this lock through `this`, so they must end before it is gone.
    runner->StopAllRoutines();
    runner->Owner().Destroy();
}

Routine GenericLock::Open(bool skip) {
    if (!skip) {
        co_await Until([this] { return !isLevelingUp; });
        co_await Seconds(Scaled(delayUnlock));
        if (focusCamera) {
            // The request may be served much later, so it holds a Ref that can be tested instead
            // of `this`. FocusedReveal() destroys the lock's object itself, hence the return.
            FocusHandler::Instance->RequestFocus([lock = Ref(this)] { return FocusedReveal(lock); });
            co_return;
        }
    }
    co_await UnlockingActions(skip);
    Owner().Destroy(kLinger);
}

// The focus handler runs this, so the lock may be gone after any wait.
Routine GenericLock::FocusedReveal(Ref<GenericLock> lock) {
    if (!lock) co_return;
    Hub::emit<HubEvent::EnterFocusCamera>(lock->focusCamera);
    co_await Seconds(CameraHandler::Instance->GetBlendTime() + kLookBefore);
    // Run on the lock's runner, the actions stop if the lock is destroyed; as a part of this
    // routine they would go on using it.
    if (lock) co_await lock->RunEvenIfHidden(lock->UnlockingActions(false));
    co_await Seconds(kLookAfter);
    // Sent even if the lock has vanished meanwhile, since the focus was entered above and has to
    // be left again.
    Hub::emit<HubEvent::ExitFocusCamera>();
    if (lock) lock->Owner().Destroy(kLinger);
}

// The order is that of the lists in the class. With the default times, no camera, no level-up and
// a factor of 1, toEnable appears 1.9 s after Unlock(false): 0.5 s delay, 0.7 s shrinking, 0.7 s
// growing. With nothing to shrink it is 1.2 s.
Routine GenericLock::UnlockingActions(bool skip) {
    RemoveAll(toDestroyEarly);
    Reveal(toEnableEarly);
    co_await Shrink(skip);
    co_await Grow(skip);
    if (const auto emitter = Get<MissionEventEmitter>()) emitter->Emit();
    Reveal(toEnable);
    RemoveAll(toDestroy);
    if (!skip) Play(unlockFeedback);
    std::ranges::for_each(technicalFeedbacks, Play);
}

Routine GenericLock::Shrink(bool skip) {
    if (skip || toDestoyWithScaleDown.empty()) co_return RemoveAll(toDestoyWithScaleDown);
    for (const Ref<Object>& object : toDestoyWithScaleDown) {
        if (object) ScaleTo(object, 0, Scaled(scaleDownDuration)).WithEase(Ease::InBack);
    }
    // The tweens run side by side, so one wait covers them all: three objects still take 0.7 s.
    co_await Seconds(Scaled(scaleDownDuration));
}

Routine GenericLock::Grow(bool skip) {
    Reveal(toEnableWithScaleUp);
    for (const Ref<Object>& object : toEnableWithScaleUp) {
        if (skip || !object) continue;
        // Follows the reveal without a wait between, so that the object is not seen at full size
        // before it grows. A skipped reveal leaves the scale untouched.
        object->SetLocalScale(0);
        ScaleTo(object, 1, Scaled(scaleUpDuration)).WithEase(Ease::OutBack);
    }
    // Runs for a skipped reveal too, so overrides are also called when a load restores the lock.
    OnUnlockAction();
    if (!skip) Play(unlockFeedbackEarly);
    co_await Seconds(Scaled(scaleUpDuration));
}

void GenericLock::RemoveAll(const Objects& objects) const {
    for (const Ref<Object>& object : objects) {
        if (object) disableOnly ? object->SetActive(false) : object->Destroy();
    }
}

}  // namespace sh
