/*
 * Turns changes to an object's position, scale and rotation into tweens, each a function of
 * progress that writes one channel of the pose. DriveTo blends from the start value to a given
 * end, while punches and shakes build a Wobble, whose points are all fixed when the tween is made,
 * and add it to the start value. These rest on Drive, which reads the start at the first step, so
 * a delayed tween sets off from where the object is by then.
 */
#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace sh {
namespace {

/// One part of an object's pose.
template <class T>
struct Channel {
    T (Object::*read)() const;
    void (Object::*write)(T);
};

constexpr Channel<Vec3> kPosition{&Object::Position, &Object::SetPosition};
constexpr Channel<Vec3> kLocalPosition{&Object::LocalPosition, &Object::SetLocalPosition};
constexpr Channel<Vec3> kLocalScale{&Object::LocalScale, &Object::SetLocalScale};
constexpr Channel<Quat> kRotation{&Object::Rotation, &Object::SetRotation};
constexpr Channel<Quat> kLocalRotation{&Object::LocalRotation, &Object::SetLocalRotation};

/// Sets the channel to `valueAt(its value at the beginning, progress)`. The first step, which reads the beginning, is
/// also the first to apply a value.
template <class T, class ValueAt>
Tween Drive(Ref<Object> object, Channel<T> channel, float seconds, ValueAt valueAt) {
    // The start stays in the closure for the tween's whole life, so later loops begin from the
    // same value and not from where the last one ended.
    return Tween(object, seconds, [=, start = std::optional<T>()](float t) mutable {
        if (!start) start = (*object.*channel.read)();
        (*object.*channel.write)(valueAt(*start, t));
    });
}

Tween DriveTo(Ref<Object> object, Channel<Vec3> channel, Vec3 end, float seconds) {
    return Drive(object, channel, seconds, [end](Vec3 start, float t) { return Between(start, end, t); });
}

Tween DriveTo(Ref<Object> object, Channel<Quat> channel, Quat end, float seconds) {
    // At 1 the end is returned as given, so that rounding in slerp and normalize leaves no trace
    // in the final rotation.
    return Drive(object, channel, seconds,
                 [end](Quat start, float t) { return t == 1 ? end : glm::normalize(glm::slerp(start, end, t)); });
}

/// A path from zero through a list of offsets and back to zero.
class Wobble {
public:
    /// `turningPoint(index, share of the way that is left)` gives each offset.
    template <class TurningPoint>
    Wobble(float seconds, int vibrato, TurningPoint turningPoint) {
        // There is at least one turning point, however short the time. For 0.5 seconds and a
        // vibrato of 10, count is 5 - 1 = 4, the shares left are 1, 0.75, 0.5 and 0.25, and the
        // two zeros make it 6 points.
        const int count = std::max(1, static_cast<int>(seconds * static_cast<float>(vibrato)) - 1);
        points.emplace_back(0);
        for (int i = 0; i < count; ++i) {
            points.push_back(turningPoint(i, 1 - static_cast<float>(i) / static_cast<float>(count)));
        }
        points.emplace_back(0);
    }

    Vec3 At(float t) const {
        const float place = Clamp01(t) * static_cast<float>(points.size() - 1);
        // At the end, place is the last index itself. With 6 points it is 5, so index is held at 4
        // to keep index + 1 in range, and the remainder of 1 gives exactly the closing zero.
        const std::size_t index = std::min(static_cast<std::size_t>(place), points.size() - 2);
        return Between(points[index], points[index + 1], Eased(Ease::OutSine, place - static_cast<float>(index)));
    }

private:
    std::vector<Vec3> points;
};

// Even points swing out and odd ones swing back. An amount of 1 with elasticity 1 and four points
// gives 1, -0.75, 0.5, -0.25; with elasticity 0 the odd points rest at zero.
Wobble PunchPath(Vec3 amount, float seconds, PunchStyle style) {
    return Wobble(seconds, style.vibrato,
                  [&](int index, float left) { return amount * left * (index % 2 == 0 ? 1 : -style.elasticity); });
}

Wobble ShakePath(Vec3 strength, float seconds, ShakeStyle style) {
    Vec3 direction = Normalized(Random::InsideUnitSphere());
    // Each jolt is derived from the one before, so direction is held by reference. Wobble calls
    // this in index order inside its constructor and keeps only the points.
    return Wobble(seconds, style.vibrato, [&](int, float left) {
        const float stray = glm::radians(Random::Range(-style.randomness, style.randomness));
        // The last direction is reversed, then turned about a random axis. Up to a randomness of
        // 90, a jolt therefore never heads for the same side as the one before.
        direction = Normalized(glm::angleAxis(stray, Normalized(Random::InsideUnitSphere())) * -direction);
        return direction * strength * (style.fadeOut ? left : 1);
    });
}

// Hands on the bare offset, without a start value; adding it to something is up to `apply`.
Tween Follow(AnyRef owner, Wobble path, float seconds, std::function<void(Vec3)> apply) {
    // Wobble eases each stretch by itself, so the default ease on top would crowd the swings at
    // both ends of the path.
    return Tween(owner, seconds, [=](float t) { apply(path.At(t)); }).WithEase(Ease::Linear);
}

Tween Follow(Ref<Object> object, Channel<Vec3> channel, Wobble path, float seconds) {
    return Drive(object, channel, seconds, [path](Vec3 start, float t) { return start + path.At(t); })
        .WithEase(Ease::Linear);
}

}  // namespace

Tween MoveTo(Ref<Object> object, Vec3 position, float seconds) {
    return DriveTo(object, kPosition, position, seconds);
}

Tween LocalMoveTo(Ref<Object> object, Vec3 position, float seconds) {
    return DriveTo(object, kLocalPosition, position, seconds);
}

Tween ScaleTo(Ref<Object> object, Vec3 scale, float seconds) {
    return DriveTo(object, kLocalScale, scale, seconds);
}

Tween ScaleTo(Ref<Object> object, float scale, float seconds) {
    return ScaleTo(object, Vec3(scale), seconds);
}

Tween RotateTo(Ref<Object> object, Quat rotation, float seconds) {
    return DriveTo(object, kRotation, rotation, seconds);
}

// The angles become a single rotation before the tween is made, so a whole turn is lost here;
// SpinBy keeps it.
Tween RotateTo(Ref<Object> object, Vec3 euler, float seconds) {
    return RotateTo(object, FromEuler(euler), seconds);
}

Tween LocalRotateTo(Ref<Object> object, Quat rotation, float seconds) {
    return DriveTo(object, kLocalRotation, rotation, seconds);
}

Tween LocalRotateTo(Ref<Object> object, Vec3 euler, float seconds) {
    return LocalRotateTo(object, FromEuler(euler), seconds);
}

Tween SpinBy(Ref<Object> object, Vec3 axis, float degrees, float seconds) {
    // The angle is scaled instead of blending two rotations, so long turns survive: 720 degrees at
    // 0.25 stand at 180. Multiplying on the left of the start makes the axis a world axis.
    return Drive(object, kRotation, seconds, [axis = Normalized(axis), degrees](Quat start, float t) {
        return glm::angleAxis(glm::radians(degrees * t), axis) * start;
    });
}

Tween Shake(AnyRef owner, Vec3 strength, float seconds, std::function<void(Vec3)> apply, ShakeStyle style) {
    return Follow(owner, ShakePath(strength, seconds, style), seconds, std::move(apply));
}

Tween PunchScale(Ref<Object> object, Vec3 amount, float seconds, PunchStyle style) {
    return Follow(object, kLocalScale, PunchPath(amount, seconds, style), seconds);
}

Tween ShakeScale(Ref<Object> object, float strength, float seconds, ShakeStyle style) {
    return Follow(object, kLocalScale, ShakePath(Vec3(strength), seconds, style), seconds);
}

Tween ShakePosition(Ref<Object> object, float strength, float seconds, ShakeStyle style) {
    return Follow(object, kLocalPosition, ShakePath(Vec3(strength), seconds, style), seconds);
}

Tween ShakeRotation(Ref<Object> object, float degrees, float seconds, ShakeStyle style) {
    const Wobble path = ShakePath(Vec3(degrees), seconds, style);
    // Rotations cannot be added as Follow adds offsets. The offset is read as Euler angles and
    // multiplied on the right, so it turns about the object's own axes, and the closing zero
    // restores the start.
    return Drive(object, kLocalRotation, seconds, [path](Quat start, float t) { return start * FromEuler(path.At(t)); })
        .WithEase(Ease::Linear);
}

}  // namespace sh
