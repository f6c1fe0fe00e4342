/*
 * Queues short messages and shows them one after another in a single container. Hub events and
 * outside callers only append to the queue. The routine started in OnStart takes from it and waits
 * for each Show to end before it takes the next, so two messages do not compete for the container.
 */
#include "game/screens/notifications/notification_ui.h"

#include "engine/ui/ui_document.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/stats/common_level_stats.h"
#include "game/foundation/views/ui.h"
#include "game/player/progress/experience_manager.h"

namespace sh {

SH_COMPONENT(NotificationUI);

namespace {

constexpr float kSecondsPerCharacter = 0.03f;
constexpr float kSecondsToNotice = 0.5f;
constexpr float kScaleSeconds = 0.2f;
constexpr float kGapSeconds = 0.3f;
constexpr float kTinyScale = 0.001f;

}  // namespace

void NotificationUI::Describe(Fields& fields) {
    fields.Optional("notificationsData", notificationsData).Optional("maxDublicates", maxDublicates);
}

void NotificationUI::OnStart() {
    const Ref<Element> root = Get<UiDocument>()->Root()->Require("Notifications");
    container = root->Require("Container");
    // The order must follow NotificationStyle, whose value Show uses as the index.
    labels = {root->Require<Label>("SuccessLabel"), root->Require<Label>("InfoLabel"),
              root->Require<Label>("WarningLabel")};
    for (const Ref<Label>& label : labels) label->Hide();

    Hub::on<HubEvent::BuyNotEnoughMoney>(this, [this] { AddNotification(NotificationType::NotEnoughMoney); });
    Hub::on<HubEvent::TutorialIncomplete>(this, [this] { AddNotification(NotificationType::TutorialIncomplete); });
    Hub::on<HubEvent::LevelUpEnd>(this, &NotificationUI::AnnounceNextRestaurant);
    Run(ShowQueued());
}

// The time grows with the text: 20 bytes give 20 * 0.03 + 0.5 = 1.1 seconds. The first row of a
// type wins; without one, an error is logged and nothing is queued.
void NotificationUI::AddNotification(NotificationType type) {
    const auto row = std::ranges::find(notificationsData, type, &PopUpNotificationData::type);
    if (row == notificationsData.end()) return Log::Error("NotificationUI: No text for {}", EnumName(type));
    AddNotification(row->text, row->style,
                    static_cast<float>(row->text.size()) * kSecondsPerCharacter + kSecondsToNotice);
}

void NotificationUI::AddNotification(const std::string& text, NotificationStyle style, float duration) {
    // Only waiting messages count, not the one on screen: with a limit of 2, one shown and two
    // waiting may say the same, and a further one is dropped.
    if (std::ranges::count(notificationQueue, text, &Notificationevent::text) >= maxDublicates) return;
    notificationQueue.push_back({style, text, duration});
}

void NotificationUI::AnnounceNextRestaurant() {
    if (ExperienceManager::Instance->IsMaxLevel() &&
        !GameHandler::Instance->commonLevelStats->IsLastRestaurantInGame()) {
        AddNotification(NotificationType::NextRestaurantUnlocked);
    }
}

Routine NotificationUI::ShowQueued() {
    while (true) {
        if (!notificationQueue.empty()) {
            const Notificationevent message = notificationQueue.front();
            notificationQueue.pop_front();
            co_await Show(message);
        }
        // Without this wait an empty queue would keep the loop spinning inside one frame.
        co_await NextFrame();
    }
}

Routine NotificationUI::Show(Notificationevent message) {
    const Ref<Label> label = labels.at(static_cast<std::size_t>(message.style));
    label->SetText(message.text);
    label->Show();
    KillTweens(container);
    TweenScale(container, kTinyScale, 1, kScaleSeconds).WithEase(Ease::OutBack);
    // Growing takes the first 0.2 seconds, so adding them leaves the text at full size for its
    // whole duration.
    co_await Seconds(message.duration + kScaleSeconds);

    TweenScale(container, 1, kTinyScale, kScaleSeconds).WithEase(Ease::InBack).OnKill(label, [label] {
        label->Hide();
    });
    // This must outlast the shrinking, 0.3 against 0.2 seconds. The next Show kills running tweens
    // after it has shown its label, so a late callback could hide that label again if the style is
    // the same.
    co_await Seconds(kGapSeconds);
}

}  // namespace sh
