#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace sh {

enum class LocalNotificationAppearanceType { TimedAfterPause = 1, SmartTiming, NextMorning, Tonight };

/// Only `InLevels` is evaluated.
enum class LocalNotificationConditionType { InLevels = 1, UncompleteDailyMissions, DaysPlayed };

/// The reward for coming back.
enum class LocalNotificationEventType { None, FullPiggyBank, FreeMoneyCloud };

struct LocalNotificationConditionData {
    LocalNotificationConditionType conditionType = LocalNotificationConditionType::InLevels;
    int fromLevel = 0;
    int toLevel = 15;

    void Describe(Fields& fields);
};

/// One invitation to come back. Its texts may hold tags such as `<restaurant>`.
struct LocalNotificationData {
    static constexpr const char* kDefaultIcon = "icon_default";
    static constexpr const char* kDefaultImage = "image_default";

    std::string notificationId;
    std::string title;
    std::string message;
    bool customIcons = false;
    std::string iconId = kDefaultIcon;
    std::string imageId = kDefaultImage;
    std::vector<LocalNotificationConditionData> conditions{1};
    LocalNotificationAppearanceType appearanceType = LocalNotificationAppearanceType::SmartTiming;
    int delayInSeconds = 30;
    LocalNotificationEventType eventType = LocalNotificationEventType::None;

    void Describe(Fields& fields);

    bool AppliesAt(int level) const;
    /// Whether a phone has room for the message.
    bool ValidateLength() const;
};

using LocalNotificationList = std::vector<LocalNotificationData>;

/// A list of invitations, the most wanted first.
class LocalNotificationsSO : public DataAsset {
public:
    LocalNotificationList notifications;

    void Describe(Fields& fields) override { fields.Required("notifications", notifications); }
    void Check(Problems& problems) override;

    /// The first `amount` of `list`. Later smart-timed ones stand in where there would be none of those, or where
    /// several want the same morning or evening.
    static LocalNotificationList ChooseNotifications(LocalNotificationList list, int amount);
};

}  // namespace sh
