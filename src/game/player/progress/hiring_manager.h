#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/foundation/core/mission_types.h"
#include "game/foundation/stats/hiring_stats.h"
#include "game/foundation/views/station_menu.h"
#include "game/items/zones/enter_zone.h"
#include "game/player/progress/button_state_data.h"

namespace sh {

class Feedback;
class StaffBase;
class VirtualCamera;

/// How one row of the hiring menu looks for a station.
struct HiringButtonData {
    std::string elementID;
    std::string title;
    std::string description;
    Image image;
    bool adsOnly = false;

    void Describe(Fields& fields);
};

/// A station that hires workers of one kind and upgrades them all. The stations of a scene share one menu.
class HiringManager : public Component, public IEnterAble {
public:
    Ref<HiringStats> hiringStats;
    std::array<HiringButtonData, 3> hiringButtonData;  ///< Hire, capacity, speed.
    MissionTargetType missionTargetType = MissionTargetType::PlateStaff;
    Ref<VirtualCamera> focusCamera;
    std::string menuTitle = "HIRE";
    std::string rewardedLocation = "hire";
    Ref<Object> spawnLocation;  ///< Where the workers hired earlier are when the scene starts.
    Ref<StaffBase> employeePrefab;
    Ref<StaffBase> nextEmployee;  ///< The candidate who waits at the station.
    std::vector<Ref<StaffBase>> employees;
    Ref<Feedback> hireFeedback;
    Ref<Feedback> upgradeFeedback;
    Ref<Object> notificationDot;
    Ref<EnterZone> enterZone;
    Ref<Object> bubbleModel;  ///< Invites the player while nobody is hired.

    void Describe(Fields& fields) override;

    void OnEnter() override;
    void EnterHiringMenu();
    void ExitHiringMenu();

    void HireAction();
    void UpgradeCapacityAction();
    void UpgradeSpeedAction();

    const std::array<ButtonStateData, 3>& GetButtonDatas() const { return buttonDatas; }

private:
    void OnEnable() override;
    void OnStart() override;

    void BringBackEmployees();
    Ref<StaffBase> CreateWorker(Vec3 position, Quat rotation, Ref<Object> parent) const;
    void ApplyUpgrades(StaffBase& worker) const;
    void ReportUpgrades() const;
    void FinishUpgrade(std::string_view analyticsId);

    void SetUpRow(int row, void (HiringManager::*action)());
    void LoadRows();
    void RefreshRows();
    void RefreshNotificationDot();
    void ShowBubble();
    void HideBubble();

    std::array<ButtonStateData, 3> buttonDatas;
    StationMenu hiringMenu;
    Vec3 origBubbleModelScale{1};
};

}  // namespace sh
