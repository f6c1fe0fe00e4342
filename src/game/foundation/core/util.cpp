/*
 * Offers helpers for delayed calls, curved flights, vectors and time. Each routine waits once,
 * calls its action once and ends; it takes the action by value, so the coroutine keeps it after
 * the caller has returned. Both arc functions rest on `CubicBezier` with middle points set
 * relative to the start, so an arc leaves along the offset and then bends to the target.
 */
#include "game/foundation/core/util.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace sh::Util {

Vec3 CubicBezier(Vec3 start, Vec3 nearStart, Vec3 nearEnd, Vec3 end, float t) {
    const float rest = 1 - t;
    return rest * rest * rest * start + 3 * rest * rest * t * nearStart + 3 * rest * t * t * nearEnd + t * t * t * end;
}

Routine Schedule(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

Routine ScheduleUnscaled(float seconds, std::function<void()> action) {
    co_await RealSeconds(seconds);
    action();
}

Routine WaitUntil(std::function<bool()> condition, std::function<void()> action) {
    co_await Until(std::move(condition));
    action();
}

Routine EndOfFrame(std::function<void()> action) {
    // Qualified, because the plain name would find the enclosing function.
    co_await sh::EndOfFrame();
    action();
}

Tween BezierTo(Ref<Object> object, Vec3 target, Vec3 controlPoint, float duration, Ease ease) {
    constexpr float kScatter = 0.6f;
    const Vec3 start = object->Position();
    const Vec3 nearStart = start + kScatter * Random::InsideUnitSphere() + controlPoint;
    const Vec3 nearEnd = start + kScatter * Random::InsideUnitSphere() + controlPoint;
    // Start, scatter and target are captured once, so the flight does not follow a target that
    // moves.
    const auto fly = [=](float t) { object->SetPosition(CubicBezier(start, nearStart, nearEnd, target, t)); };
    return Tween(object, duration, fly).WithEase(ease).Targeting(nullptr);
}

// From the origin to (4, 0, 0) with direction (0, 2, 0), a `v` of 0.5 gives (0.5, 1.5, 0).
Vec3 GetBezierPosition(Vec3 start, Vec3 target, Vec3 controlPointDirection, float v) {
    return CubicBezier(start, start + controlPointDirection, start + controlPointDirection, target, v);
}

Vec2 RotateVector2(Vec2 v, float radians) {
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

// With a limit of 1, -0.2 becomes -1 and -3 stays; 0 counts as positive and gives 1.
float SignedMax(float value, float limit) {
    const float size = std::max(std::abs(value), limit);
    return value < 0 ? -size : size;
}

std::int64_t GetTimeInSeconds() {
    constexpr std::int64_t kFromYearOneToUnixEpoch = 62'135'596'800;
    return kFromYearOneToUnixEpoch + static_cast<std::int64_t>(std::floor(Time::UnixSeconds()));
}

}  // namespace sh::Util
