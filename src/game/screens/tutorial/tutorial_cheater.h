#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Lets the tutorial keep the upgrade pad on its object out of play for a while.
class TutorialCheater : public Component {
public:
    /// Hides the pad, and stops a payment into it.
    void ActivateCheat();
    /// Gives the pad back for good.
    void RemoveCheat();

private:
    void OnLateUpdate() override;
    void ShowPad(bool shown) const;

    bool activated = false;
    bool removed = false;
};

}  // namespace sh
