#pragma once

#include "engine/scene/component.h"

namespace sh {

class Element;

/// Halts the game behind a notice once the device has been offline for a while, until the connection is back.
class InternetBlockerUI : public Component {
public:
    // All in seconds.
    float initialCheckDelay = 20;
    float pollingInterval = 20;
    float connectionDownToBlock = 15;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnDestroy() override;

    Routine Watch();
    /// Ends with false as soon as the connection is seen again.
    Task<bool> StaysOffline();
    Routine BlockUntilOnline();

    Ref<Element> blockerRoot;
    bool blocking = false;
};

}  // namespace sh
