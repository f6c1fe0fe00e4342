/*
 * Picks moments for notifications in local seconds, so that the remainder by kDay is the time of
 * day. SmartTiming tries a stretch soon after now and otherwise turns to the morning or evening
 * slot, which FirstFree searches day by day. `taken` is only read, so a caller must add each
 * result to it before asking for the next.
 */
#include "game/screens/notifications/notification_timing.h"

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace sh {
namespace {

using LocalTime = NotificationTiming::LocalTime;
using Times = NotificationTiming::Times;

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
constexpr int kDaysTried = 4;
/// A slot counts as taken by anything up to this many hours after it.
constexpr float kClearHours = 2;
constexpr float kSmartClearFactor = 1.2f;

/// A stretch of the day in which a notification may come.
struct Slot {
    const char* name;
    float hour;
    float range;
    // Counted from the offset day: 1 leaves that day out, 0 includes it.
    int firstDay;
};

// Both ends are open, so a time exactly at `from` or `to` does not block the stretch.
bool IsFree(const Times& taken, LocalTime from, LocalTime to) {
    return std::ranges::none_of(taken, [=](LocalTime time) { return from < time && time < to; });
}

LocalTime Within(LocalTime start, float hours) {
    return start + Random::Range(0.0f, hours) * kHour;
}

LocalTime FirstFree(const Slot& slot, const Times& taken, int dayOffset) {
    const LocalTime onOffsetDay = static_cast<double>(Time::LocalDay() + dayOffset) * kDay + slot.hour * kHour;
    for (int day = slot.firstDay; day < slot.firstDay + kDaysTried; ++day) {
        const LocalTime earliest = onOffsetDay + day * kDay;
        // The stretch that must be clear is longer than the one drawn from. By default a morning
        // is drawn from 8 to 9 and needs 8 to 11 clear, an evening from 18 to 21 with 18 to 23
        // clear.
        if (IsFree(taken, earliest, earliest + (slot.range + kClearHours) * kHour)) return Within(earliest, slot.range);
    }
    Log::Error("APPLOG: Free {} notification times not found!", slot.name);
    return Within(onOffsetDay, slot.range);
}

}  // namespace

void NotificationTiming::Describe(Fields& fields) {
    fields.Optional("morningNotificationTime", morningNotificationTime)
        .Optional("morningNotificationRange", morningNotificationRange)
        .Optional("eveningNotificationTime", eveningNotificationTime)
        .Optional("eveningNotificationRange", eveningNotificationRange)
        .Optional("smartTimingMinHours", smartTimingMinHours)
        .Optional("smartTimingMaxHours", smartTimingMaxHours)
        .Optional("smartTimingEarliestHourOfDay", smartTimingEarliestHourOfDay)
        .Optional("smartTimingLatestHourOfDay", smartTimingLatestHourOfDay)
        .Optional("smartTimingMinSessionDurationMinutes", smartTimingMinSessionDurationMinutes);
}

LocalTime NotificationTiming::Now() {
    return Time::UnixSeconds() + Time::UtcOffset();
}

LocalTime NotificationTiming::SmartTiming(const Times& taken, int index, double sessionSeconds) const {
    const LocalTime start = Now() + smartTimingMinHours * kHour;
    // By default 3 + 1.2 * 1 = 4.2 hours from now, so nothing may be taken between 1 and 4.2 hours
    // ahead.
    const LocalTime clearUntil = Now() + (smartTimingMaxHours + kSmartClearFactor * smartTimingMinHours) * kHour;
    const auto hour = static_cast<float>(std::floor(std::fmod(start, kDay) / kHour));
    // Whole hours are compared strictly: by default a start from 9:00 to 20:59 counts, one at 8:59
    // or 21:00 does not.
    const bool isDaytime = smartTimingEarliestHourOfDay < hour && hour < smartTimingLatestHourOfDay;
    if (sessionSeconds > smartTimingMinSessionDurationMinutes && isDaytime && IsFree(taken, start, clearUntil)) {
        return Within(start, std::max(smartTimingMaxHours, smartTimingLatestHourOfDay - hour));
    }
    return index % 2 == 0 ? MorningTiming(taken, 0) : EveningTiming(taken, 0);
}

LocalTime NotificationTiming::MorningTiming(const Times& taken, int dayOffset) const {
    return FirstFree({"morning", morningNotificationTime, morningNotificationRange, 1}, taken, dayOffset);
}

// The offset day itself counts, and the slot is not compared with Now(), so a caller must be ready
// for a time that is already past.
LocalTime NotificationTiming::EveningTiming(const Times& taken, int dayOffset) const {
    return FirstFree({"evening", eveningNotificationTime, eveningNotificationRange, 0}, taken, dayOffset);
}

}  // namespace sh
