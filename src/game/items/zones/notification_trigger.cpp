/*
 * Passes its notification to the UI when the player enters the trigger, and ignores further
 * entries until more than the cooldown has passed since the last one it passed on.
 */
#include "game/items/zones/notification_trigger.h"

#include "game/foundation/world/proximity_switches.h"
#include "game/screens/notifications/notification_ui.h"

namespace sh {

SH_COMPONENT(NotificationTrigger);

void NotificationTrigger::Describe(Fields& fields) {
    fields.Required("notificationType", notificationType).Optional("cooldownDuration", cooldownDuration);
}

void NotificationTrigger::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || Time::Now() - lastTime <= cooldownDuration) return;
    lastTime = Time::Now();
    NotificationUI::Instance->AddNotification(notificationType);
}

}  // namespace sh
