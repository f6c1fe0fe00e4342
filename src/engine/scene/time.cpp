/*
 * Reads the running engine's clocks and derives calendar time from them when the setup has no wall
 * clock.
 */
#include "engine/core/time.h"

#include "engine/scene/engine.h"

namespace sh::Time {

double Now() {
    return Engine::Current().clocks.now;
}

float Delta() {
    return Engine::Current().clocks.delta;
}

double RealNow() {
    return Engine::Current().clocks.realNow;
}

float RealDelta() {
    return Engine::Current().clocks.realDelta;
}

float Scale() {
    return Engine::Current().clocks.scale;
}

void SetScale(float scale) {
    Engine::Current().clocks.scale = scale;
}

std::int64_t Frame() {
    return Engine::Current().clocks.frame;
}

double UnixSeconds() {
    const EngineSetup& setup = Engine::Current().Setup();
    // Without a wall clock the date starts at startDate and advances with real time, untouched by
    // the scale.
    return setup.wallClock ? setup.wallClock->UnixSeconds() : setup.startDate + RealNow();
}

int UtcOffset() {
    const EngineSetup& setup = Engine::Current().Setup();
    return setup.wallClock ? setup.wallClock->UtcOffset() : 0;
}

std::int64_t LocalDay() {
    constexpr double kSecondsPerDay = 24 * 60 * 60;
    // With an offset of 3600, second 82800 gives 86400 / 86400, day 1. The floor puts second -1 on
    // day -1, where a bare cast would give 0.
    return static_cast<std::int64_t>(std::floor((UnixSeconds() + UtcOffset()) / kSecondsPerDay));
}

}  // namespace sh::Time
