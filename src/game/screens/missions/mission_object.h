#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace sh {

class AdsButton;
class Element;
class Label;
class ProgressBar;
struct MissionTracker;

/// The elements that show one mission: a row of the list, or the panel on the HUD.
struct MissionObject {
    MissionObject() = default;
    explicit MissionObject(Ref<Element> root);

    /// Writes what the mission asks and pays. The reward is fixed from here on.
    void SetMission(const MissionTracker& tracker);
    /// Takes over the texts and the reward of a row.
    void Mirror(const MissionObject& row);
    /// Shows the progress, the collect buttons or the check mark.
    void RefreshItem(const MissionTracker& tracker) const;

    Ref<Element> root;
    Ref<Element> collectButtonRoot;
    Ref<Element> collectButtonAdsRoot;
    Ref<AdsButton> collectButtonAds;
    Ref<Element> checkmark;
    Ref<Element> layoutRoot;  ///< Only rows have this and the next.
    Ref<Element> textRoot;
    Ref<ProgressBar> progressBar;
    Ref<Label> verbLabel;
    Ref<Label> rewardLabel;
    std::int64_t rewardValue = 0;
};

}  // namespace sh
