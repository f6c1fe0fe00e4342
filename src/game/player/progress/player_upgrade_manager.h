#pragma once

#include <array>
#include <string>

#include "game/foundation/core/singleton.h"
#include "game/foundation/stats/player_upgrade_stats.h"
#include "game/foundation/views/station_menu.h"
#include "game/items/zones/enter_zone.h"
#include "game/player/progress/button_state_data.h"

namespace sh {

class Feedback;
class VirtualCamera;

/// The rows of the player's upgrade menu, in order.
enum class PlayerUpgrade { Speed, StackSize, StackingSpeed };

/// Sells the player speed, a taller stack and faster stacking. Every restaurant has one, with or without a station.
class PlayerUpgradeManager : public SingletonMonoBehavior<PlayerUpgradeManager>, public IEnterAble {
public:
    Ref<PlayerUpgradeStats> stats;
    Ref<VirtualCamera> focusCamera;
    Ref<Feedback> upgradeFeedback;
    Ref<Object> notificationDot;
    std::string rewardedLocation = "upgrade";

    Signal<> OnEnterEvent;  ///< The menu has opened.
    Signal<> OnExitEvent;

    void Describe(Fields& fields) override;

    void RefreshNotificationDot();

    void OnEnter() override;
    void EnterMenu();
    void ExitMenu();

    /// Raises one kind by a level, without looking at its maximum. A promotion is the free one of a level-up.
    void Upgrade(PlayerUpgrade kind, bool promotionUpgrade);
    void UpgradeSpeedAction(bool promotionUpgrade) { Upgrade(PlayerUpgrade::Speed, promotionUpgrade); }
    void UpgradeStackSizeAction(bool promotionUpgrade) { Upgrade(PlayerUpgrade::StackSize, promotionUpgrade); }
    void UpgradeStackingSpeedAction(bool promotionUpgrade) { Upgrade(PlayerUpgrade::StackingSpeed, promotionUpgrade); }

    const std::array<ButtonStateData, 3>& GetButtonDatas() const { return buttonDatas; }
    const ButtonStateData& GetButtonData(PlayerUpgrade kind) const { return buttonDatas.at(static_cast<int>(kind)); }
    /// The share of the kind's ladder that has been bought, from 0 to 1.
    float GetProgress(PlayerUpgrade kind) const;

private:
    void OnCreate() override;
    void OnStart() override;

    ButtonStateData& RowOf(PlayerUpgrade kind) { return buttonDatas.at(static_cast<int>(kind)); }
    void LoadRows();
    void Refresh();
    void ReportToMissions(PlayerUpgrade kind) const;

    std::array<ButtonStateData, 3> buttonDatas;
    StationMenu upgradeMenu;
};

/// The place in the world from which the `PlayerUpgradeManager` is entered. Unlike the manager, it may be locked away.
class PlayerUpgradeStation : public Component, public IEnterAble {
public:
    // Handed to the manager in the first frame.
    Ref<VirtualCamera> focusCamera;
    Ref<Feedback> upgradeFeedback;
    Ref<Object> notificationDot;

    void Describe(Fields& fields) override;
    void OnEnter() override { PlayerUpgradeManager::Instance->OnEnter(); }

private:
    void OnStart() override;
};

}  // namespace sh
