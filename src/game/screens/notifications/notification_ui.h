#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/foundation/core/singleton.h"

namespace sh {

class Element;
class Label;

enum class NotificationType {
    Undefined,
    Compliment1,
    NotEnoughMoney,
    TutorialIncomplete,
    MoreExperienceNeeded,
    NextRestaurantUnlocked,
    DeliveryOrderNew,
};

enum class NotificationStyle { Success, Info, Warning };

/// What is said for one kind of notification.
struct PopUpNotificationData {
    NotificationType type = NotificationType::Undefined;
    std::string text;
    NotificationStyle style = NotificationStyle::Info;

    void Describe(Fields& fields) { fields.Required("type", type).Required("text", text).Optional("style", style); }
};

/// Shows short messages near the top of the screen, one at a time.
class NotificationUI : public SingletonMonoBehavior<NotificationUI> {
public:
    std::vector<PopUpNotificationData> notificationsData;
    int maxDublicates = 2;  ///< How many waiting messages may have the same text.

    /// Queues the authored message of that kind, for as long as it takes to read.
    void AddNotification(NotificationType type);
    void AddNotification(const std::string& text, NotificationStyle style, float duration);

    void Describe(Fields& fields) override;

private:
    struct Notificationevent {
        NotificationStyle style;
        std::string text;
        float duration;
    };

    void OnStart() override;

    void AnnounceNextRestaurant();
    Routine ShowQueued();
    Routine Show(Notificationevent message);

    std::deque<Notificationevent> notificationQueue;
    Ref<Element> container;
    std::array<Ref<Label>, 3> labels;  ///< By style.
};

}  // namespace sh
