#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/foundation/core/serializable_collections.h"
#include "game/screens/notifications/local_notifications.h"
#include "game/screens/notifications/notification_timing.h"

namespace sh {

struct DeviceNotification;
class MoneyBoxManager;
class TipJar;

/// Schedules invitations to come back whenever the game goes to the background, and on return grants the rewards of
/// those that were delivered.
class LocalNotificationHandler : public Component {
public:
    // Where these two are not set, a reward goes to the scene's own, if it has one.
    Ref<TipJar> tipJar;
    Ref<MoneyBoxManager> moneyBoxManager;

    std::vector<Ref<LocalNotificationsSO>> genericNotifications;
    std::vector<Ref<LocalNotificationsSO>> customNotifications;        ///< Chosen first.
    std::vector<Ref<LocalNotificationsSO>> longTimeNotifications;      ///< For the weeks after.
    SerializableDictionary<std::string, std::string> restaurantNames;  ///< By scene.
    std::map<std::string, std::string> nextScenes;  ///< By scene: the one that `<nextrestaurant>` stands for.
    int targetAmount = 3;
    int askPermissionsOnSession = 3;
    int longTimeFirstDay = 4;
    int longTimeNotificationAmount = 6;
    NotificationTiming timing;

    void Describe(Fields& fields) override;

    /// The text with each `<tag>` replaced.
    std::string HandleTags(std::string_view text) const;

private:
    using LocalTime = NotificationTiming::LocalTime;

    struct SavedData {
        SerializableList<int> notificationIds;                  ///< The device's ids of those scheduled.
        SerializableList<std::string> sheduledNotificationIds;  ///< Their own ids, in the same order.
        SerializableHashSet<std::string> usedNotificationIds;

        void Describe(Fields& fields);
    };

    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void SaveData();
    static bool HasPermission();
    static void RequestPermission();

    void ScheduleAll();
    LocalNotificationList ChooseForToday() const;
    LocalNotificationList FilterUsed(LocalNotificationList rows) const;
    static LocalNotificationList FilterRules(LocalNotificationList rows);
    // Each gives the time that it aimed at, also when that was past and nothing was sent.
    LocalTime ScheduleNotification(std::chrono::seconds delay, const LocalNotificationData& row);
    LocalTime ScheduleNotification(LocalTime time, const LocalNotificationData& row);
    LocalTime ScheduleNotification(LocalTime time, DeviceNotification notification);
    std::string ConvertTag(std::string_view name) const;

    void TakeDelivered();
    void SaveTaken();
    void CheckScheduledMessages();
    void CancelAllScheduled();
    void ForgetScheduled();
    void ConsumedNotification(const std::string& notificationId);
    const LocalNotificationData* FindDefinition(const std::string& notificationId) const;
    void HandleEvents(const LocalNotificationData& row);
    void GrantRewards();

    SavedData savedData;
    LocalNotificationList allCustomNotifications;
    LocalNotificationList allGenericNotifications;
    LocalNotificationList allLongtimeNotifications;
    std::set<LocalNotificationEventType> queuedEvents;
    RoutineHandle rewarding;
    /// The device still lists delivered notifications whose rewards are not on the disk yet.
    bool deviceHoldsTaken = false;
};

}  // namespace sh
