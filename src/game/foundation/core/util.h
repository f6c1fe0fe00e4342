#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/tween/ease.h"

namespace sh {

class Object;
class Tween;

namespace Util {

// These routines do nothing until a component runs them, and end with that component's other routines.

Routine Schedule(float seconds, std::function<void()> action);
/// Runs on while the time scale is 0.
Routine ScheduleUnscaled(float seconds, std::function<void()> action);
Routine WaitUntil(std::function<bool()> condition, std::function<void()> action);
Routine EndOfFrame(std::function<void()> action);

/// Flies `object` to `target` along a slightly random arc that `controlPoint`, an offset, lifts.
/// Killing the object's tweens does not stop the flight; only the returned tween does.
Tween BezierTo(Ref<Object> object, Vec3 target, Vec3 controlPoint, float duration, Ease ease);

Vec3 CubicBezier(Vec3 start, Vec3 nearStart, Vec3 nearEnd, Vec3 end, float t);

/// The point at `v`, from 0 to 1, of the arc that leaves `start` along `controlPointDirection`.
Vec3 GetBezierPosition(Vec3 start, Vec3 target, Vec3 controlPointDirection, float v);

/// Turns counter-clockwise.
Vec2 RotateVector2(Vec2 v, float radians);

/// `value`, pushed away from zero to at least `limit`.
float SignedMax(float value, float limit);

/// Whether something that was at `before` has stood still.
inline bool IsSamePlace(Vec3 now, Vec3 before) {
    constexpr float kStillness = 1e-5f;
    return SquaredLength(now - before) < kStillness * kStillness;
}

/// The point on the ground.
inline Vec3 V3(Vec2 v) {
    return {v.x, 0, v.y};
}

/// Whole UTC seconds since the start of year 1, the form in which saves keep moments.
std::int64_t GetTimeInSeconds();

template <class List>
List& SuffleInPlace(List& list, RandomSource& random = Random::Source()) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) std::swap(list[i], list[random.Range(i, count)]);
    return list;
}

}  // namespace Util
}  // namespace sh
