#pragma once

#include <cstdint>

namespace sh {

/// The date and time of the world outside the game.
class WallClock {
public:
    virtual ~WallClock() = default;

    /// Seconds since 1970-01-01 00:00 UTC.
    virtual double UnixSeconds() const = 0;

    /// What to add to UTC to get the local time, in seconds.
    virtual int UtcOffset() const = 0;
};

/// The running engine's clocks. All count from the start of the run, across scenes.
namespace Time {

/// Game time in seconds; it stands still while the scale is 0.
double Now();
float Delta();

/// Time that ignores the scale.
double RealNow();
float RealDelta();

float Scale();
void SetScale(float scale);

std::int64_t Frame();

/// The wall clock. Without one handed in, it is a fixed date plus real time.
double UnixSeconds();
int UtcOffset();

/// Whole local calendar days since 1970-01-01.
std::int64_t LocalDay();

}  // namespace Time
}  // namespace sh
