#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sh {

class Button;
class Element;
class GenericLock;

/// The developer's panel in the settings menu. Quick taps on the version label switch it on for good.
class DebugUI : public Component {
public:
    static constexpr int kTapsToActivate = 7;

    /// In the order in which they are opened. When there are none, every pay pad of the scene is.
    std::vector<Ref<GenericLock>> locksToUnlockWhenCompletingRestaurant;

    void Describe(Fields& fields) override;

    /// Grants experience with the money that would have come with it.
    static void AddMoneyWithExp(int experience);
    static void RestartGame();

private:
    void OnStart() override;
    void CountActivationTap();
    void BuildPanel();
    Ref<Button> Wire(std::string_view name, std::function<void()> action);
    void RefreshLabels();

    void OnResetClicked();
    static void AddExperienceStep();
    Routine CompleteRestaurant();
    Routine OpenLocks();

    Ref<Element> panel;
    Ref<Button> switchForcedAds;
    Ref<Button> boostButton;
    Ref<Button> fpsButton;
    Ref<Button> completeButton;
    int developerModeCounter = 0;
    bool resetClicked = false;
    bool isActive = false;
};

}  // namespace sh
