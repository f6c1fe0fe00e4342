/*
 * Keeps sent notifications in a list that is written to a device file on each change, and works
 * out from the clock what has become of them. The constructor loads the list, Send adds to it, and
 * Step emits the data of entries whose time came since the last step. An entry stays after its
 * time, until CancelAll, so that Status can still find it.
 */
#include "app/desktop/desktop_notifications.h"

#include "app/desktop/desktop_settings.h"
#include "app/desktop/device_files.h"
#include "engine/core/time.h"

namespace sh {
namespace {

constexpr std::string_view kScheduleFile = "notifications.json";

}  // namespace

void DesktopNotifications::Entry::Describe(Fields& fields) {
    fields.Optional("id", id).Optional("channelId", channelId).Optional("fireTime", fireTime);
    fields.Optional("title", title).Optional("text", text).Optional("intentData", intentData);
}

void DesktopNotifications::Schedule::Describe(Fields& fields) {
    fields.Optional("lastId", lastId).Optional("permitted", permitted).Optional("entries", entries);
}

DesktopNotifications::DesktopNotifications()
    : NotificationService(Phase::Input),
      schedule(DeviceFiles::Load<Schedule>(kScheduleFile)),
      lastStepTime(Time::UnixSeconds()) {}

bool DesktopNotifications::HasPermission(std::string_view /*permission*/) const {
    return schedule.permitted || DesktopSettings::Get().notificationsPermitted;
}

void DesktopNotifications::RequestPermission(std::string_view /*permission*/) {
    schedule.permitted = true;
    Save();
}

int DesktopNotifications::Send(const DeviceNotification& notification, std::string_view channelId) {
    // Ids run from 1; after the largest int the remainder is 0 and the next id is 1 again, so the
    // sum does not overflow.
    schedule.lastId = schedule.lastId % std::numeric_limits<int>::max() + 1;
    schedule.entries.push_back({notification, schedule.lastId, std::string(channelId)});
    Save();
    return schedule.lastId;
}

NotificationStatus DesktopNotifications::Status(int id) const {
    const auto entry = std::ranges::find(schedule.entries, id, &Entry::id);
    if (entry == schedule.entries.end()) return NotificationStatus::Unknown;
    return entry->fireTime <= Time::UnixSeconds() ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void DesktopNotifications::CancelAll() {
    if (schedule.entries.empty()) return;
    schedule.entries.clear();
    Save();
}

void DesktopNotifications::Step() {
    // With steps at 100.2 and 100.4, a fireTime of 100.3 or 100.4 fires at the second. The first
    // span starts at construction, so times that passed while the game was closed emit nothing.
    const double before = std::exchange(lastStepTime, Time::UnixSeconds());
    // A copy, since a receiver may call Send or CancelAll, which would change the list under the
    // loop.
    for (const Entry& entry : std::vector(schedule.entries)) {
        if (before < entry.fireTime && entry.fireTime <= lastStepTime) onReceived.Emit(entry.intentData);
    }
}

void DesktopNotifications::Save() const {
    DeviceFiles::Write(kScheduleFile, ToJson(schedule));
}

}  // namespace sh
