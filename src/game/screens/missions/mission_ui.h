#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/foundation/core/singleton.h"
#include "game/foundation/focus/focus_hold.h"
#include "game/screens/missions/mission_object.h"

namespace sh {

class ScreenAsset;
class ScrollView;

/// The three faces of the daily missions: a button on the HUD, a panel beside it with the first mission whose reward
/// has not been taken, and the whole list. It pays the rewards.
class MissionUI : public SingletonMonoBehavior<MissionUI> {
public:
    Ref<ScreenAsset> missionItem;  ///< The template of a row.

    void Describe(Fields& fields) override;

    /// Builds a row for each of the manager's trackers.
    void SetMissionTrackers(const std::vector<MissionTracker>& trackers);
    /// Shows the progress of the manager's tracker at that index.
    void UpdateMissionTracker(std::size_t index);
    void RefreshDailyTimer(std::int64_t seconds);
    /// Brings the mission button onto the HUD.
    void ShowMissions();

    /// Does nothing while the list is open or waiting for the focus.
    void ShowMenu();
    void HideMenu();

private:
    void OnCreate() override;
    void OnStart() override;

    void OpenByClick();
    void ScrollToReward();
    void BindCollectButtons(const MissionObject& panel, bool topMission, std::function<Ref<Element>()> rowRoot);
    void CollectReward(Ref<Element> rowRoot, int multiplier, bool topMission);
    void OnFocusChange(bool open);

    void RefreshMissionItems();
    void RefreshHud();
    void RefreshOpenButton();
    void RefresNotificationDot();
    void RefreshTopMission();
    bool IsOnHud() const;
    std::optional<std::size_t> FirstNotCollected() const;

    Routine WiggleCollectButtons();
    Routine WiggleOpenButton();

    std::vector<MissionObject> missionObjects;  ///< In the order of the manager's trackers.
    MissionObject topMissionObject;
    Ref<Element> topMissionPriceRoot;
    Ref<Element> openButton;
    Ref<Element> openButtonContent;
    Ref<Element> notificationDot;
    Ref<Element> missionRoot;
    Ref<ScrollView> scrollView;
    Ref<Element> extraSpace;
    Ref<Label> timerLabel;

    FocusHold focus;
    bool showMissions = false;
    bool firstTimeOpening = true;  ///< The list has never been opened, in any restaurant.
    bool viewOpen = false;         ///< A menu or a camera shot has the focus.
};

}  // namespace sh
