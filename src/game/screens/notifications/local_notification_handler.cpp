/*
 * Schedules notifications on the device when the game is paused, and hands out rewards for those
 * delivered by the time it is back. A pause settles pending rewards, clears the old schedule,
 * picks rows, sends them and saves their ids. A start or a resume compares those ids with the
 * device, marks the delivered ones as used and queues their events, which GrantRewards pays
 * shortly after. The flag deviceHoldsTaken is set while the device still keeps notifications whose
 * rewards are not yet on the disk. The order of saving and cancelling matters throughout, because
 * the game may end at any step.
 */
#include "game/screens/notifications/local_notification_handler.h"

#include <fmt/chrono.h>

#include "engine/scene/scene.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/app_session_handler.h"
#include "game/player/boosts/money_box_manager.h"
#include "game/player/money/tip_jar.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/notifications/notification_service.h"

namespace sh {
SH_COMPONENT(LocalNotificationHandler);

namespace {

constexpr const char* kSaveKey = "LocalNotifications";
/// Which notifications have been used, and so which rewards were handed over: after the wallet and the jar that they
/// fill.
constexpr RecordKind kUsedRecord{"LocalNotifications", SaveOrder::Place::Last};
constexpr std::string_view kPermission = "android.permission.POST_NOTIFICATIONS";
constexpr std::string_view ANDROID_CHANNEL_ID = "default_channel";
constexpr std::string_view ANDROID_CHANNEL_NAME = "Default Notifications";
constexpr NotificationChannel kChannel{
    .id = ANDROID_CHANNEL_ID, .name = ANDROID_CHANNEL_NAME, .description = "Game notifications", .importance = 3};
constexpr int kMostCustomNotifications = 3;
constexpr float kRewardDelay = 0.3f;

NotificationService& Device() {
    return *FindSystem<NotificationService>();
}

// Flattens the assets into one list, in their order. The handler keeps these copies, so
// FindDefinition can return pointers into them.
LocalNotificationList RowsOf(const std::vector<Ref<LocalNotificationsSO>>& assets) {
    LocalNotificationList rows;
    for (const auto& asset : assets) std::ranges::copy(asset->notifications, std::back_inserter(rows));
    return rows;
}

std::string LookUp(const std::map<std::string, std::string>& texts, const std::string& key, std::string fallback = {}) {
    const auto found = texts.find(key);
    return found == texts.end() ? fallback : found->second;
}

}  // namespace

void LocalNotificationHandler::SavedData::Describe(Fields& fields) {
    fields.Optional("notificationIds", notificationIds)
        .Optional("sheduledNotificationIds", sheduledNotificationIds)
        .Optional("usedNotificationIds", usedNotificationIds);
}

void LocalNotificationHandler::Describe(Fields& fields) {
    fields.Optional("tipJar", tipJar)
        .Optional("moneyBoxManager", moneyBoxManager)
        .Optional("genericNotifications", genericNotifications)
        .Optional("customNotifications", customNotifications)
        .Optional("longTimeNotifications", longTimeNotifications)
        .Optional("restaurantNames", restaurantNames)
        .Optional("nextScenes", nextScenes)
        .Optional("targetAmount", targetAmount)
        .Optional("askPermissionsOnSession", askPermissionsOnSession)
        .Optional("longTimeFirstDay", longTimeFirstDay)
        .Optional("longTimeNotificationAmount", longTimeNotificationAmount);
    // The timing adds its settings to the same set of fields, so they stand beside the handler's
    // own and not in a nested object.
    timing.Describe(fields);
}

void LocalNotificationHandler::OnCreate() {
    allCustomNotifications = RowsOf(customNotifications);
    allGenericNotifications = RowsOf(genericNotifications);
    allLongtimeNotifications = RowsOf(longTimeNotifications);
    // Read this early because a pause may come before the first frame, and it writes the record back.
    savedData = GameSaver::Load<SavedData>(kSaveKey).value_or(SavedData{});
}

void LocalNotificationHandler::OnStart() {
    Hub::on<HubEvent::SaveData>(this, &LocalNotificationHandler::SaveData);
    Device().RegisterChannel(kChannel);
    Device().onReceived.Add(this, &LocalNotificationHandler::ConsumedNotification);
    TakeDelivered();
}

void LocalNotificationHandler::OnPause(bool paused) {
    // A disabled handler leaves both the device and the record as they are.
    if (!IsEnabled()) return;
    Log::Info("APPLOG: Paused: {}", paused);
    if (paused) {
        // What was delivered is on the disk before the device forgets it for the new schedule.
        if (rewarding.IsRunning() || deviceHoldsTaken) SaveData();
        if (HasPermission()) {
            // The old schedule goes first. Otherwise each pause would add another set on top of
            // the last, and the id lists would mix both.
            CancelAllScheduled();
            ScheduleAll();
        }
        // Writes the ids that ScheduleAll has just collected. Without them the next start could
        // not ask the device which notifications were delivered. Lacking permission, the record is
        // saved all the same.
        return SaveData();
    }
    // Also cancels what is still waiting, either now or once the rewards are saved, so the next
    // pause begins with a fresh schedule.
    TakeDelivered();
    // Without a session handler the count is 0, so a positive askPermissionsOnSession holds the
    // question back.
    const int sessions = AppSessionHandler::Instance ? AppSessionHandler::Instance->GetTotalSessions() : 0;
    Log::Info("APPLOG: Total sessions: {}", sessions);
    if (sessions >= askPermissionsOnSession) RequestPermission();
}

// A reward still on its way is granted first, since a pause may be the last moment. The whole save that follows
// writes the record.
void LocalNotificationHandler::SaveData() {
    if (rewarding.IsRunning()) {
        // Stopped first, so that the delayed call does not come after the rewards granted here.
        rewarding.Stop();
        GrantRewards();
    }
    GameSaver::Store(kUsedRecord, kSaveKey, savedData);
    if (deviceHoldsTaken) SaveTaken();
}

// A phone forgets its notifications the moment it is asked to, and the rewards of the delivered ones reach the disk
// some seconds later: a game that ended in between would have neither. So the device is asked only once the rewards
// and the record of their use are on the disk. A game that ends before then finds them delivered again at the next
// start, and the record that it finds on the disk still lists them.
void LocalNotificationHandler::TakeDelivered() {
    CheckScheduledMessages();
    // The delay runs as soon as a consumed notification has a known definition. If it does not
    // run, no reward is waiting and the device can be cleared at once.
    if (!rewarding.IsRunning()) return CancelAllScheduled();
    // The device still reports these as delivered. Emptying the lists keeps a second call, such as
    // a resume soon after the start, from consuming them again.
    ForgetScheduled();
    deviceHoldsTaken = true;
}

// The record goes after the jar that the rewards filled, and the write takes the jar and the wallet along.
void LocalNotificationHandler::SaveTaken() {
    GameSaver::Store(kUsedRecord, kSaveKey, savedData);
    if (!GameSaver::Instance->SaveState(kSaveKey)) return;  // The next save tries again.
    // Reached only after a successful write. Until then the flag stays set, and SaveData comes
    // back here.
    Device().CancelAll();
    deviceHoldsTaken = false;
}

bool LocalNotificationHandler::HasPermission() {
    return Device().HasPermission(kPermission);
}

void LocalNotificationHandler::RequestPermission() {
    if (!HasPermission()) Device().RequestPermission(kPermission);
}

// Sends today's choice first and the long-time rows after it. The times collected on the way are
// handed to the timing functions, so each of them knows what has been planned before it.
void LocalNotificationHandler::ScheduleAll() {
    NotificationTiming::Times times;
    // The type of the time is left open so that one helper reaches both overloads: a delay in
    // seconds or a point in local time.
    const auto schedule = [&](const LocalNotificationData& row, auto when) {
        times.push_back(ScheduleNotification(when, row));
    };

    const double session = AppSessionHandler::Instance ? AppSessionHandler::Instance->GetSessionDuration() : 0;
    int smartCount = 0;
    for (const LocalNotificationData& row : ChooseForToday()) {
        using enum LocalNotificationAppearanceType;
        switch (row.appearanceType) {
            case TimedAfterPause: schedule(row, std::chrono::seconds(row.delayInSeconds)); break;
            // The counter numbers the smart rows alone: the first gets 0 and the second 1,
            // whatever other rows lie between them.
            case SmartTiming: schedule(row, timing.SmartTiming(times, smartCount++, session)); break;
            case NextMorning: schedule(row, timing.MorningTiming(times, 0)); break;
            case Tonight: schedule(row, timing.EveningTiming(times, 0)); break;
        }
    }

    // Mornings and evenings take turns, and each gap is a day longer than the last.
    const LocalNotificationList longTime =
        LocalNotificationsSO::ChooseNotifications(FilterRules(allLongtimeNotifications), longTimeNotificationAmount);
    // With a longTimeFirstDay of 3 the days are 3, 5, 8 and 12: morning, evening, morning,
    // evening. The day is advanced before the index, so the first gap is 0 + 2 = 2, then 3, then
    // 4.
    for (int i = 0, day = longTimeFirstDay; i < std::ssize(longTime); day += i + 2, ++i) {
        schedule(longTime[i], i % 2 == 0 ? timing.MorningTiming(times, day) : timing.EveningTiming(times, day));
    }
}

// Fills the day in three steps: unused custom rows up to their limit, then unused generic rows,
// then generic rows whether used or not.
LocalNotificationList LocalNotificationHandler::ChooseForToday() const {
    LocalNotificationList chosen = LocalNotificationsSO::ChooseNotifications(
        FilterRules(FilterUsed(allCustomNotifications)), kMostCustomNotifications);
    const auto topUpFrom = [&](const LocalNotificationList& rows) {
        // Counted anew at each call, as the list grows: with a target of 5 and 2 custom rows, the
        // first call asks for 3.
        const int missing = targetAmount - static_cast<int>(chosen.size());
        std::ranges::copy(LocalNotificationsSO::ChooseNotifications(rows, missing), std::back_inserter(chosen));
    };
    topUpFrom(FilterRules(FilterUsed(allGenericNotifications)));
    if (std::ssize(chosen) < targetAmount) {
        // FilterUsed is left out here, so a player who has seen all generic rows still gets some.
        // Shuffling keeps them from coming back in the same order.
        LocalNotificationList suffledGenericNotifications = FilterRules(allGenericNotifications);
        topUpFrom(Util::SuffleInPlace(suffledGenericNotifications));
    }
    return chosen;
}

LocalNotificationList LocalNotificationHandler::FilterUsed(LocalNotificationList rows) const {
    std::erase_if(rows, [this](const auto& row) { return savedData.usedNotificationIds.contains(row.notificationId); });
    return rows;
}

// The level is read at the time of scheduling, so a row is judged by the level at the pause and
// not by the one at delivery.
LocalNotificationList LocalNotificationHandler::FilterRules(LocalNotificationList rows) {
    const int level = ExperienceManager::Instance->GetLevel();
    std::erase_if(rows, [level](const auto& row) { return !row.AppliesAt(level); });
    return rows;
}

auto LocalNotificationHandler::ScheduleNotification(std::chrono::seconds delay, const LocalNotificationData& row)
    -> LocalTime {
    return ScheduleNotification(NotificationTiming::Now() + static_cast<double>(delay.count()), row);
}

auto LocalNotificationHandler::ScheduleNotification(LocalTime time, const LocalNotificationData& row) -> LocalTime {
    const DeviceNotification notification{
        .title = row.title,
        .text = row.message,
        .smallIcon = row.customIcons ? row.iconId : LocalNotificationData::kDefaultIcon,
        .largeIcon = row.customIcons ? row.imageId : LocalNotificationData::kDefaultImage,
        .intentData = row.notificationId,
    };
    return ScheduleNotification(time, notification);
}

auto LocalNotificationHandler::ScheduleNotification(LocalTime time, DeviceNotification notification) -> LocalTime {
    // A time in the past is neither sent nor listed, but it is still returned and so counts among
    // the planned times.
    if (time < NotificationTiming::Now()) {
        // The time already includes the local offset. Formatting it as UTC therefore prints the
        // local clock without adding the offset twice.
        const std::tm date = fmt::gmtime(static_cast<std::time_t>(time));
        Log::Error("APPLOG: Notification time is in the past! {:%F %T} Title: {}", date, notification.title);
        return time;
    }
    // Tags are replaced now, so the text tells the title and the restaurant as they were at the
    // pause.
    notification.title = HandleTags(notification.title);
    notification.text = HandleTags(notification.text);
    // The device expects UTC: at an offset of 7200 seconds, 20:00 local time is sent as 18:00.
    notification.fireTime = time - Time::UtcOffset();
    // Both lists grow together, so that the same index gives the device's number and the row's id.
    // CheckScheduledMessages relies on this pairing.
    savedData.notificationIds.push_back(Device().Send(notification, ANDROID_CHANNEL_ID));
    savedData.sheduledNotificationIds.push_back(notification.intentData);
    return time;
}

// Copies the text up to a tag, adds the tag's replacement and goes on behind it. "Hi <title>!"
// gives "Hi ", then the title, then "!" in a second round that finds no tag and returns.
// Replacements are not searched for tags themselves.
std::string LocalNotificationHandler::HandleTags(std::string_view text) const {
    std::string result;
    while (true) {
        const std::size_t open = text.find('<');
        result += text.substr(0, open);
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos) return result;
        result += ConvertTag(text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
}

std::string LocalNotificationHandler::ConvertTag(std::string_view name) const {
    const ExperienceManager& experience = *ExperienceManager::Instance;
    const std::string scene = DataHandler::Instance->GetString(DataType::LastOpenedScene);
    if (name == "maintitle") return experience.GetMainTitle();
    if (name == "title") return experience.GetTitle();
    if (name == "nexttitle") {
        // At the highest level there is no next one, so the title stays: with a maximum of 50,
        // level 50 gives min(51, 50) = 50. GetTitle takes experience, hence the conversion below.
        const int nextLevel = std::min(experience.GetLevel() + 1, experience.GetMaxLevel());
        return experience.GetTitle(experience.GetExperienceNeededForLevel(nextLevel));
    }
    if (name == "restaurant") return LookUp(restaurantNames, scene);
    // Two steps: from the last opened scene to the one after it, then to that scene's name. If the
    // name is missing, the fixed words stand in.
    if (name == "nextrestaurant") return LookUp(restaurantNames, LookUp(nextScenes, scene), "Next restaurant");
    Log::Error("Unknown tag: {}", name);
    // Gives the sentence some words to go on with, so that an unknown tag does not stop the
    // notification.
    return "a thing";
}

void LocalNotificationHandler::CheckScheduledMessages() {
    Log::Info("APPLOG: Checking sheduled: {}", savedData.notificationIds.size());
    // The lists are separate optional fields of the record, so their lengths may differ after
    // loading. Only complete pairs are looked at.
    const std::size_t count = std::min(savedData.notificationIds.size(), savedData.sheduledNotificationIds.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (Device().Status(savedData.notificationIds[i]) == NotificationStatus::Delivered) {
            // Changes the used ids and the queue but neither of the two lists, so the loop can go
            // on over them.
            ConsumedNotification(savedData.sheduledNotificationIds[i]);
        }
    }
}

void LocalNotificationHandler::CancelAllScheduled() {
    Device().CancelAll();
    deviceHoldsTaken = false;
    ForgetScheduled();
}

void LocalNotificationHandler::ForgetScheduled() {
    savedData.notificationIds.clear();
    savedData.sheduledNotificationIds.clear();
}

// Reached both from the check at start or resume and from the device's own event. The id is marked
// as used even if no row carries it any more; in that case there is no reward.
void LocalNotificationHandler::ConsumedNotification(const std::string& notificationId) {
    savedData.usedNotificationIds.insert(notificationId);
    const LocalNotificationData* row = FindDefinition(notificationId);
    Log::Info("APPLOG: Consumed notification: {} {}", notificationId, row ? row->title : "");
    if (row) HandleEvents(*row);
}

// Searches custom, generic and long-time rows in that order, and the first match wins. The pointer
// stays valid because the lists are filled in OnCreate and not changed afterwards.
const LocalNotificationData* LocalNotificationHandler::FindDefinition(const std::string& notificationId) const {
    for (const auto* rows : {&allCustomNotifications, &allGenericNotifications, &allLongtimeNotifications}) {
        const auto row = std::ranges::find(*rows, notificationId, &LocalNotificationData::notificationId);
        if (row != rows->end()) return &*row;
    }
    return nullptr;
}

void LocalNotificationHandler::HandleEvents(const LocalNotificationData& row) {
    // GrantRewards merely asks whether an event is present, so two delivered notifications of the
    // same kind fill the jar once.
    queuedEvents.insert(row.eventType);
    // Later events join the delay that is already running instead of starting their own, so they
    // are granted together.
    if (!rewarding.IsRunning()) {
        rewarding = After(kRewardDelay, [this] {
            GrantRewards();
            if (deviceHoldsTaken) SaveTaken();
        });
    }
}

void LocalNotificationHandler::GrantRewards() {
    // Emptying the queue while taking it ensures that a later call cannot grant the same events
    // again.
    const auto events = std::exchange(queuedEvents, {});
    // The references may be unset, so the scene is searched when a grant is made, and what is
    // found is kept for the next time.
    if (!tipJar) tipJar = Scene::FindComponent<TipJar>();
    if (!moneyBoxManager) moneyBoxManager = Scene::FindComponent<MoneyBoxManager>();
    if (tipJar && events.contains(LocalNotificationEventType::FullPiggyBank)) tipJar->AddValueToMax();
    if (moneyBoxManager && events.contains(LocalNotificationEventType::FreeMoneyCloud)) moneyBoxManager->SpawnFree();
}

}  // namespace sh
