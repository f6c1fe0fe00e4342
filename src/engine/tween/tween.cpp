/*
 * Lets callers set up, end and await tweens through light handles. A handle refers weakly to a
 * Timeline, which the Tweens system or a sequence keeps alive, so its calls lock that first and do
 * nothing once it is gone. The setters return a copy of the handle, and all copies act on the same
 * timeline.
 */
#include "engine/tween/tween.h"

#include "engine/tween/timeline.h"

namespace sh {
namespace {

template <class Field, class Value>
void Set(const std::weak_ptr<Timeline>& timeline, Field Timeline::* field, Value value) {
    if (const auto alive = timeline.lock()) (*alive).*field = std::move(value);
}

}  // namespace

Tween::Tween(AnyRef owner, float seconds, std::function<void(float)> apply, std::function<void()> begin) {
    const auto started = Use<Tweens>().Start(owner);
    // A negative length counts as 0. Such a tween applies progress 1 and completes in its first
    // step after any delay.
    started->duration = std::max(0.0f, seconds);
    started->apply = std::move(apply);
    started->begin = std::move(begin);
    timeline = started;
}

Tween Tween::WithEase(Ease ease) const {
    Set(timeline, &Timeline::ease, ease);
    return *this;
}

Tween Tween::After(float seconds) const {
    Set(timeline, &Timeline::delay, seconds);
    return *this;
}

Tween Tween::Loop(int count, LoopType type) const {
    // Any negative count means endless and 0 still plays once: -5 becomes kForever, 0 becomes 1, 3
    // stays 3.
    Set(timeline, &Timeline::loops, count < 0 ? kForever : std::max(1, count));
    Set(timeline, &Timeline::loopType, type);
    return *this;
}

Tween Tween::Unscaled() const {
    Set(timeline, &Timeline::unscaled, true);
    return *this;
}

Tween Tween::Targeting(AnyRef target) const {
    Set(timeline, &Timeline::target, target);
    return *this;
}

Tween Tween::OnUpdate(AnyRef listener, std::function<void()> callback) const {
    Set(timeline, &Timeline::onUpdate, Timeline::Callback{listener, std::move(callback)});
    return *this;
}

Tween Tween::OnComplete(AnyRef listener, std::function<void()> callback) const {
    Set(timeline, &Timeline::onComplete, Timeline::Callback{listener, std::move(callback)});
    return *this;
}

Tween Tween::OnKill(AnyRef listener, std::function<void()> callback) const {
    Set(timeline, &Timeline::onKill, Timeline::Callback{listener, std::move(callback)});
    return *this;
}

bool Tween::IsActive() const {
    const auto alive = timeline.lock();
    return alive && !alive->IsKilled();
}

void Tween::Kill() const {
    if (const auto alive = timeline.lock()) alive->Kill();
}

void Tween::Complete() const {
    if (const auto alive = timeline.lock()) alive->Complete();
}

Wait Tween::operator co_await() const {
    // The condition holds its own copy of the handle, as the awaited one may be a temporary. An
    // empty handle counts as ended.
    return Until([tween = *this] { return !tween.IsActive(); });
}

// Starts with no length and nothing to apply; AddLeg extends it. Left empty, it completes at its
// first step.
Sequence::Sequence(AnyRef owner) : Tween(owner, 0, {}) {}

Sequence Sequence::Append(const Tween& leg) const {
    // The new leg starts where the longest one so far ends. After appending 1 second and joining
    // 2, the next append starts at 2.
    if (const auto alive = timeline.lock()) alive->lastAppendedAt = alive->duration;
    return Join(leg);
}

Sequence Sequence::Join(const Tween& leg) const {
    const auto alive = timeline.lock();
    const auto added = leg.timeline.lock();
    if (alive && added) alive->AddLeg(added, alive->lastAppendedAt);
    return *this;
}

Sequence Sequence::Pause(float seconds) const {
    const auto alive = timeline.lock();
    return alive ? Append(Tween(alive->owner, seconds, {})) : *this;
}

Sequence Sequence::Call(AnyRef listener, std::function<void()> callback) const {
    // A leg without length completes as soon as the sequence reaches it. Owned by the listener, it
    // is dropped without a call if the listener is gone, and the sequence goes on.
    return Append(Tween(listener, 0, {}).OnComplete(listener, std::move(callback)));
}

void KillTweens(AnyRef target) {
    // Targeting returns a list of its own, so callbacks may start new tweens during the loop;
    // those are not killed.
    for (const auto& timeline : Use<Tweens>().Targeting(target)) timeline->Kill();
}

void CompleteTweens(AnyRef target) {
    for (const auto& timeline : Use<Tweens>().Targeting(target)) timeline->Complete();
}

}  // namespace sh
