#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/scene/system.h"

namespace sh {

/// A message that the device shows at a set time, whether or not the game is running.
struct DeviceNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;  ///< Comes back with the notification.
    bool showInForeground = false;
    double fireTime = 0;  ///< In Unix seconds.
};

struct NotificationChannel {
    std::string_view id;
    std::string_view name;
    std::string_view description;
    int importance = 0;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

/// The device's local notifications. The app provides it.
class NotificationService : public System {
public:
    using System::System;

    /// Hears the intent data of a notification that arrives while the game runs.
    Signal<const std::string&> onReceived;

    virtual bool HasPermission(std::string_view permission) const = 0;
    virtual void RequestPermission(std::string_view permission) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Gives an id that no other notification has had.
    virtual int Send(const DeviceNotification& notification, std::string_view channelId) = 0;
    virtual NotificationStatus Status(int id) const = 0;
    /// Removes the scheduled ones and those already shown.
    virtual void CancelAll() = 0;
};

}  // namespace sh
