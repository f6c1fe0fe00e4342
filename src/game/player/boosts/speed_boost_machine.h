#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/saving/timer.h"
#include "game/foundation/views/station_menu.h"
#include "game/items/zones/enter_zone.h"

namespace sh {

class AdsButton;
class Label;
class WorldText;

/// The drinks machine that grants the speed boost: free once in a while by the wall clock, otherwise for an advert.
/// After the first visit its menu also opens from the HUD.
class SpeedBoostMachine : public Component, public IEnterAble {
public:
    struct SavedData {
        int visitedTimes = 0;
        int usedTimes = 0;

        void Describe(Fields& fields) {
            fields.Optional("visitedTimes", visitedTimes).Optional("usedTimes", usedTimes);
        }
    };

    Ref<VirtualCamera> focusCamera;
    Ref<WorldText> worldText;
    float freeUseCooldownMinutes = 120;
    float firstUseDuration = 90;  ///< Seconds.
    Ref<Object> model;            ///< The HUD button shows only while it is active.
    std::vector<Ref<Object>> destroyIfNotUsed;
    std::string saveDataID = "-SpeedBoostMachine";

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    void OnEnter() override;

private:
    void OnCreate() override;
    void OnEnable() override { refreshing = Run(KeepRefreshed()); }
    void OnStart() override;
    void OnDisable() override { refreshing.Stop(); }

    std::string SaveKey() const;
    void BindButtons();
    void StartTimer();

    void EnterMenu(bool focus);
    void ExitMenu();
    void UseForFree();
    void UseForAdvert();
    void ActivateBoost();

    Routine KeepRefreshed();
    void Refresh();
    void RefreshFreeUseTimers(std::int64_t remaining);
    void RefreshDurationTimer(int duration);
    void RefreshHudButton();
    /// How long the next can's boost lasts, for the menu.
    std::string NextCanText() const;

    SavedData savedData;
    std::optional<Timer> timer;
    StationMenu menu;
    RoutineHandle refreshing;
    bool enteredFromUiButton = false;
    bool enterAble = true;

    Ref<Element> hudButton;
    Ref<Element> clickable;
    Ref<Label> collectLabel;
    std::string collectText;
    Ref<Label> availableLabel;
    std::string availableText;
    Ref<AdsButton> advertButton;
};

}  // namespace sh
