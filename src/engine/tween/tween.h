#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/tween/ease.h"

// A tween starts when it is made, reads its start value when it first steps, and is set up by chained calls:
//
//     ScaleTo(model, 0, 0.2f).WithEase(Ease::InBack).OnComplete(this, [this] { Owner().Destroy(); });
//     co_await MoveTo(crate, shelf, 0.5f);
//
// Tweens step in the order in which they were made, so the newest wins. They go on while their object is inactive, and
// are killed when their owner or target is destroyed.
namespace sh {

class Object;
class Timeline;

/// Anything that can own a tween or be its target: an object, a component, a screen element.
using AnyRef = Ref<const Tracked>;

enum class LoopType {
    Restart,
    Yoyo,         ///< Every second loop runs backward.
    Incremental,  ///< Each loop goes on from where the last one ended.
};

/// A number of loops that never ends.
inline constexpr int kForever = -1;

/// The handle of a tween. One that is empty, or whose tween has ended, does nothing.
class Tween {
public:
    Tween() = default;

    /// Starts a tween that hands its progress, 0 to 1 after easing, to `apply`. `begin` runs before the first step.
    Tween(AnyRef owner, float seconds, std::function<void(float)> apply, std::function<void()> begin = {});

    Tween WithEase(Ease ease) const;
    /// Waits before the first loop.
    Tween After(float seconds) const;
    /// Plays `count` times in all. A sequence always restarts.
    Tween Loop(int count, LoopType type = LoopType::Restart) const;
    /// Goes on while the time scale is 0.
    Tween Unscaled() const;
    /// What `KillTweens` finds it by, in place of its owner; null for nothing.
    Tween Targeting(AnyRef target) const;

    // A callback runs only while its `listener` lives.
    Tween OnUpdate(AnyRef listener, std::function<void()> callback) const;
    Tween OnComplete(AnyRef listener, std::function<void()> callback) const;
    /// Runs once however the tween ends, also after completion, unless the scene closes first.
    Tween OnKill(AnyRef listener, std::function<void()> callback) const;

    bool IsActive() const;
    /// Ends it where it is.
    void Kill() const;
    /// Jumps to its end. An endless tween is only killed.
    void Complete() const;

    /// Waits until it has ended, completed or killed.
    Wait operator co_await() const;

protected:
    std::weak_ptr<Timeline> timeline;

private:
    friend class Sequence;
};

/// Tweens played one after another or side by side, as one tween. Set a leg up before adding it; from then on only the
/// sequence steps and kills it.
class Sequence : public Tween {
public:
    explicit Sequence(AnyRef owner);

    /// Plays `leg` after all that was added so far.
    Sequence Append(const Tween& leg) const;
    /// Plays `leg` together with the one appended last.
    Sequence Join(const Tween& leg) const;
    Sequence Pause(float seconds) const;
    Sequence Call(AnyRef listener, std::function<void()> callback) const;
};

void KillTweens(AnyRef target);
void CompleteTweens(AnyRef target);

/// The value at `t` of the way from `from` to `to`. It is exactly `to` at 1, and whole numbers are rounded.
template <class T>
T Between(const T& from, const T& to, float t) {
    if (t == 1) return to;
    if constexpr (std::is_integral_v<T>) {
        const auto start = static_cast<long double>(from);
        return static_cast<T>(std::round(start + (static_cast<long double>(to) - start) * t));
    } else {
        return Lerp(from, to, t);
    }
}

/// Hands `apply` each value from `from` to `to`: numbers, vectors or colours.
template <class From, class To, class Apply>
Tween TweenValue(AnyRef owner, From from, To to, float seconds, Apply apply) {
    using T = std::common_type_t<From, To>;
    return Tween(owner, seconds, [from = static_cast<T>(from), to = static_cast<T>(to), apply](float t) mutable {
        apply(Between(from, to, t));
    });
}

// Tweens of an object's pose. The object is their owner and target.

Tween MoveTo(Ref<Object> object, Vec3 position, float seconds);
Tween LocalMoveTo(Ref<Object> object, Vec3 position, float seconds);
Tween ScaleTo(Ref<Object> object, Vec3 scale, float seconds);
Tween ScaleTo(Ref<Object> object, float scale, float seconds);
/// Turns the shortest way.
Tween RotateTo(Ref<Object> object, Quat rotation, float seconds);
Tween RotateTo(Ref<Object> object, Vec3 euler, float seconds);
Tween LocalRotateTo(Ref<Object> object, Quat rotation, float seconds);
Tween LocalRotateTo(Ref<Object> object, Vec3 euler, float seconds);
/// Turns about a world axis by any angle, also a whole turn or more.
Tween SpinBy(Ref<Object> object, Vec3 axis, float degrees, float seconds);

struct PunchStyle {
    int vibrato = 10;      ///< Swings in a second.
    float elasticity = 1;  ///< How far a swing back passes the start, as a share of the swing out.
};

struct ShakeStyle {
    int vibrato = 10;       ///< Jolts in a second.
    float randomness = 90;  ///< Degrees by which a jolt may stray from the opposite of the last.
    bool fadeOut = true;
};

/// Hands `apply` an offset that jolts about within `strength` on each axis and ends at zero.
Tween Shake(AnyRef owner, Vec3 strength, float seconds, std::function<void(Vec3)> apply, ShakeStyle style = {});

/// Swings out to `amount`, dies away and ends where it began.
Tween PunchScale(Ref<Object> object, Vec3 amount, float seconds, PunchStyle style = {});
Tween ShakeScale(Ref<Object> object, float strength, float seconds, ShakeStyle style = {});
Tween ShakeRotation(Ref<Object> object, float degrees, float seconds, ShakeStyle style = {});
Tween ShakePosition(Ref<Object> object, float strength, float seconds, ShakeStyle style = {});

}  // namespace sh
