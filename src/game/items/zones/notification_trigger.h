#pragma once

#include "engine/scene/component.h"

namespace sh {

enum class NotificationType;

/// Shows a pop-up notification when the player walks in, at most once for each cooldown.
class NotificationTrigger : public Component {
public:
    NotificationType notificationType{};
    float cooldownDuration = 3;

    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override;

private:
    double lastTime = 0;
};

}  // namespace sh
