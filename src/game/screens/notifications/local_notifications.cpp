/*
 * Describes and checks authored lists of invitations, and picks from them. ChooseNotifications
 * keeps the head of a list and trades some of its rows for smart-timed ones from the tail. It does
 * not look at levels, so a caller that cares must first filter with AppliesAt.
 */
#include "game/screens/notifications/local_notifications.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace sh {
SH_DATA_ASSET(LocalNotificationsSO);

namespace {

using Appearance = LocalNotificationAppearanceType;

constexpr std::size_t kMessageLimit = 90;

auto CountOf(const LocalNotificationList& list, Appearance appearance) {
    return std::ranges::count(list, appearance, &LocalNotificationData::appearanceType);
}

// Erasing the row that is taken keeps it from being chosen twice. With no smart-timed row left,
// `row` stays as it is.
void ReplaceWithSmart(LocalNotificationData& row, LocalNotificationList& remainder) {
    const auto smart = std::ranges::find(remainder, Appearance::SmartTiming, &LocalNotificationData::appearanceType);
    if (smart == remainder.end()) return;
    row = *smart;
    remainder.erase(smart);
}

}  // namespace

void LocalNotificationConditionData::Describe(Fields& fields) {
    fields.Optional("conditionType", conditionType).Optional("fromLevel", fromLevel).Optional("toLevel", toLevel);
}

void LocalNotificationData::Describe(Fields& fields) {
    fields.Required("notificationId", notificationId).Required("title", title).Optional("message", message);
    fields.Optional("customIcons", customIcons).Optional("iconId", iconId).Optional("imageId", imageId);
    fields.Optional("conditions", conditions).Optional("appearanceType", appearanceType);
    fields.Optional("delayInSeconds", delayInSeconds).Optional("eventType", eventType);
}

// Only the first InLevels condition counts, both ends included; without one, every level fits. A
// default-built row has 0 to 15, so 15 fits and 16 does not.
bool LocalNotificationData::AppliesAt(int level) const {
    const auto levels = std::ranges::find(conditions, LocalNotificationConditionType::InLevels,
                                          &LocalNotificationConditionData::conditionType);
    return levels == conditions.end() || (levels->fromLevel <= level && level <= levels->toLevel);
}

bool LocalNotificationData::ValidateLength() const {
    // Bytes are counted, so 89 is the most allowed, and a non-ASCII letter in UTF-8 uses up two or
    // more.
    return message.size() < kMessageLimit;
}

void LocalNotificationsSO::Check(Problems& problems) {
    std::set<std::string> ids;
    for (const LocalNotificationData& row : notifications) {
        const std::string& id = row.notificationId;
        if (!ids.insert(id).second) problems.Add(Origin(), fmt::format("the id \"{}\" is used twice", id));
        if (!row.ValidateLength()) problems.Add(Origin(), fmt::format("the message of \"{}\" is too long", id));
    }
}

LocalNotificationList LocalNotificationsSO::ChooseNotifications(LocalNotificationList list, int amount) {
    // A negative amount chooses none, and one beyond the size takes the whole list.
    const auto split = list.begin() + std::clamp(amount, 0, static_cast<int>(list.size()));
    LocalNotificationList chosen(list.begin(), split);
    LocalNotificationList remainder(split, list.end());

    if (!chosen.empty() && CountOf(chosen, Appearance::SmartTiming) == 0) ReplaceWithSmart(chosen.back(), remainder);
    for (const Appearance crowded : {Appearance::NextMorning, Appearance::Tonight}) {
        if (CountOf(chosen, crowded) <= 1) continue;
        // Every crowded row is traded, the first too, while smart ones last. With an amount of 3,
        // the list morning, morning, tonight, smart A, B, C first gives morning, morning, A and
        // then B, C, A.
        for (LocalNotificationData& row : chosen) {
            if (row.appearanceType == crowded) ReplaceWithSmart(row, remainder);
        }
    }
    return chosen;
}

}  // namespace sh
