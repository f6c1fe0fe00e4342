#pragma once

#include <string>
#include <vector>

#include "game/screens/notifications/notification_service.h"

namespace sh {

class Fields;

/// Stands in for a phone's notifications with a schedule in a file. Nothing is shown; one whose time has passed counts
/// as delivered, also after a restart.
class DesktopNotifications : public NotificationService {
public:
    struct Entry : DeviceNotification {
        int id = 0;
        std::string channelId;

        void Describe(Fields& fields);
    };

    DesktopNotifications();

    bool HasPermission(std::string_view permission) const override;
    void RequestPermission(std::string_view permission) override;
    /// A desktop has no settings for channels, so there is nothing to register.
    void RegisterChannel(const NotificationChannel& /*channel*/) override {}
    int Send(const DeviceNotification& notification, std::string_view channelId) override;
    NotificationStatus Status(int id) const override;
    void CancelAll() override;

    const std::vector<Entry>& Scheduled() const { return schedule.entries; }

private:
    struct Schedule {
        int lastId = 0;
        bool permitted = false;
        std::vector<Entry> entries;

        void Describe(Fields& fields);
    };

    void Step() override;
    void Save() const;

    Schedule schedule;
    double lastStepTime;
};

}  // namespace sh
