#pragma once

#include <vector>

namespace sh {

class Fields;

/// Finds the times of day for notifications, keeping clear of those already `taken`.
struct NotificationTiming {
    /// Seconds since the local midnight that began 1970.
    using LocalTime = double;
    using Times = std::vector<LocalTime>;

    // Hours of the day, and spreads in hours.
    float morningNotificationTime = 8;
    float morningNotificationRange = 1;
    float eveningNotificationTime = 18;
    float eveningNotificationRange = 3;
    float smartTimingMinHours = 1;
    float smartTimingMaxHours = 3;
    float smartTimingEarliestHourOfDay = 8;
    float smartTimingLatestHourOfDay = 21;
    float smartTimingMinSessionDurationMinutes = 5;  ///< In seconds, whatever its name says.

    void Describe(Fields& fields);

    static LocalTime Now();

    /// A few hours from now if that is in the daytime; else a morning for an even `index` and an evening for an odd.
    LocalTime SmartTiming(const Times& taken, int index, double sessionSeconds) const;
    /// The first free morning after the day that lies `dayOffset` days ahead.
    LocalTime MorningTiming(const Times& taken, int dayOffset) const;
    /// The first free evening from that day on.
    LocalTime EveningTiming(const Times& taken, int dayOffset) const;
};

}  // namespace sh
