/*
 * Runs a panel of shortcuts for trying out the game, from money, experience and boosts to a full
 * wipe and finishing the restaurant. `OnStart` opens it at once if developer mode is stored;
 * otherwise quick taps on one button do, and store that mode. `BuildPanel` wires each button to
 * its action and to `RefreshLabels`, so the labels follow the game's state. Several actions do
 * nothing when their manager is absent. The wipe and the finished restaurant both end in
 * `RestartGame`, which loads the loading scene.
 */
#include "game/screens/menus/debug_ui.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_document.h"
#include "game/ads/ads_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/focus/camera_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/views/view_handler.h"
#include "game/items/locks/locked_room.h"
#include "game/player/boosts/boost_manager.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/hud/idle_earnings_ui.h"
#include "game/screens/menus/settings_ui.h"
#include "game/screens/missions/mission_manager.h"
#include "game/screens/tutorial/tutorial_event_manager.h"

namespace sh {
SH_COMPONENT(DebugUI);

namespace {

constexpr float kActivationWindow = 3;
constexpr float kResetWindow = 1;
constexpr float kRestartAfterReset = 0.1f;
constexpr int kTicketsPerTap = 10;
constexpr int kIncomeMinutesPerTap = 30;
constexpr int kSmallestIncome = 10;
constexpr int kMoneyWithoutIncome = 40;
constexpr int kStepsPerLevel = 4;
constexpr double kMoneyWithExpFactor = 1.8;
constexpr int kHighFrameRate = 60;
constexpr int kLowFrameRate = 30;

// The pauses in completing a restaurant, which let each reveal play.
constexpr float kPauseAfterRoom = 1;
constexpr float kPauseAfterLock = 0.2f;
constexpr float kPauseAfterAllLocks = 2;
constexpr float kPauseBeforeRestart = 0.5f;

void AddMoney(std::int64_t amount) {
    Hub::emit<HubEvent::MoneyChange>(DataHandler::Instance->GetLong(DataType::Money) + amount);
}

void AddIncome() {
    const double perMinute = IdleEarningsUI::Instance ? IdleEarningsUI::Instance->GetIdleIncomePerMinute() : 0;
    const std::int64_t income = IdleEarningsUI::RoundIncome(perMinute * kIncomeMinutesPerTap);
    // Half an hour of idle income, or a flat 40 when that rounds to less than 10, so a tap pays
    // something even before there is much income.
    AddMoney(income < kSmallestIncome ? kMoneyWithoutIncome : income);
}

void AddTickets() {
    Hub::emit<HubEvent::AdsTicketsChange>(DataHandler::Instance->GetInt(DataType::AdsTickets) + kTicketsPerTap);
}

void ToggleForcedAds() {
    if (AdsHandler::Instance)
        AdsHandler::Instance->SwitchForcedAds(!DataHandler::Instance->GetBool(DataType::ForcedAds));
}

void RollMissions() {
    if (MissionManager::Instance) MissionManager::Instance->ResetDailyQuests();
}

void CompleteTutorial() {
    if (TutorialEventManager::Instance) TutorialEventManager::Instance->ForceCompleteTutorial();
}

void ToggleBoosts() {
    const Ref<BoostManager> boosts = BoostManager::Instance;
    if (!boosts) return;
    // Speed stands for the three boosts. It is read once, since the loop changes it in its first
    // round; a mixed state ends with the three alike.
    const bool wasActive = boosts->IsBoostActive(BoostType::PlayerSpeed);
    for (const BoostType type : {BoostType::PlayerSpeed, BoostType::PlayerStackSize, BoostType::PlayerStackingSpeed}) {
        if (wasActive) {
            boosts->EndBoost(type);
        } else {
            boosts->ActivateBoost(type);
        }
    }
}

void ToggleFrameRate() {
    int& rate = Engine::Current().targetFrameRate;
    rate = rate == kHighFrameRate ? kLowFrameRate : kHighFrameRate;
}

void CloseSettings() {
    if (SettingsUI::Instance) SettingsUI::Instance->Close();
}

void SwitchCamera() {
    if (!CameraHandler::Instance) return;
    CameraHandler::Instance->SwitchCameraAngle();
    CloseSettings();
}

void WipeData() {
    DataHandler& data = *DataHandler::Instance;
    data.ResetData();
    data.SetInitialData();
    GameSaver::Instance->ResetState();
    // Otherwise the closing scene would write the old game back. The new game is saved as usual.
    BuildSettingsSO& settings = *data.buildSettings;
    // The temporary mark is set only where this call turned saving off; if saving was off already,
    // that setting is left alone.
    if (!settings.noSavingData) settings.noSavingData = settings.noSavingUntilNextScene = true;
}

/// Puts the player at the last level, with about the money that one would have there.
void ReachLastLevel(ExperienceManager& experience) {
    // The last level's whole requirement is added on top of the present experience, so the
    // threshold is passed from wherever the player stands.
    const int needed = experience.GetExperienceNeededForLevel(experience.GetMaxLevel());
    DebugUI::AddMoneyWithExp(needed + 1);
    // Announces a total, so it replaces the money that `AddMoneyWithExp` has just added. With a
    // modifier of 1 and 1000 experience needed it comes to 100, then 150.
    Hub::emit<HubEvent::MoneyChange>(ToMoney(GameHandler::GetRewardModifier() * needed / 10) * 3 / 2);
    DataHandler& data = *DataHandler::Instance;
    const int levelsSkipped = experience.GetMaxLevel() - experience.GetLevel();
    data.SetData(DataType::GlobalLevel, data.GetInt(DataType::GlobalLevel) + levelsSkipped);
}

}  // namespace

void DebugUI::Describe(Fields& fields) {
    fields.Optional("locksToUnlockWhenCompletingRestaurant", locksToUnlockWhenCompletingRestaurant);
}

void DebugUI::OnStart() {
    const Ref<Element> root = Get<UiDocument>()->Root();
    panel = root->Require("DebugRoot");
    panel->Hide();
    // Returns before a button is wired, so neither taps nor a stored developer mode can open the
    // panel.
    if (DataHandler::Settings().forceHideDebugMenu) return Log::Warning("forceHideDebug is true");

    if (DataHandler::Instance->GetBool(DataType::DeveloperMode)) {
        BuildPanel();
    } else {
        root->Require<Button>("DeveloperModeButton")->clicked.Add(this, &DebugUI::CountActivationTap);
    }
    ViewHandler::Instance->OnViewChange.Add(this, [this](bool isOpen, std::string_view view) {
        if (isOpen && view == SettingsUI::kViewName) RefreshLabels();
    });
}

void DebugUI::CountActivationTap() {
    // Each tap counts for three seconds, so `kTapsToActivate` of them must fall within that time.
    // `isActive` stops further taps from building the panel twice, which would run each action
    // twice per tap.
    After(kActivationWindow, [this] { --developerModeCounter; });
    if (++developerModeCounter < kTapsToActivate || isActive) return;
    Log::Info("Developer mode activated");
    DataHandler::Instance->SetData(DataType::DeveloperMode, true);
    BuildPanel();
}

void DebugUI::BuildPanel() {
    // Set first, as `RefreshLabels` does nothing until then. The buttons it labels must be
    // assigned before the call at the end.
    isActive = true;
    panel->Show();
    Wire("ResetDataButton", [this] { OnResetClicked(); });
    Wire("AddMoneyButton", AddIncome);
    Wire("RemoveMoneyButton", [] { Hub::emit<HubEvent::MoneyChange>(0); });
    Wire("AddMoneyAndXPButton", AddExperienceStep);
    Wire("AddAdsTickets", AddTickets);
    Wire("NewDailyQuests", RollMissions);
    Wire("CompleteTutorial", CompleteTutorial);
    Wire("CameraSwitchButton", SwitchCamera);
    completeButton = Wire("CompleteRestaurant", [this] { Run(CompleteRestaurant()); });
    switchForcedAds = Wire("SwitchForcedAds", ToggleForcedAds);
    boostButton = Wire("PlayerBooster", ToggleBoosts);
    fpsButton = Wire("FPSButton", ToggleFrameRate);
    RefreshLabels();
}

Ref<Button> DebugUI::Wire(std::string_view name, std::function<void()> action) {
    const Ref<Button> button = panel->Require<Button>(name);
    button->clicked.Add(this, std::move(action));
    button->clicked.Add(this, &DebugUI::RefreshLabels);
    return button;
}

void DebugUI::RefreshLabels() {
    if (!isActive) return;
    switchForcedAds->SetText(DataHandler::Instance->GetBool(DataType::ForcedAds) ? "Forced Ads: On"
                                                                                 : "Forced Ads: Off");
    fpsButton->SetText(fmt::format("FPS: {}", Engine::Current().targetFrameRate));
    if (const Ref<BoostManager> boosts = BoostManager::Instance) {
        const bool boosted = boosts->IsBoostActive(BoostType::PlayerSpeed);
        boostButton->SetText(boosted ? "Stop Espresso Boost" : "Start Espresso Boost");
    }
}

void DebugUI::OnResetClicked() {
    // The first tap only arms the button for a second. `exchange` returns the old value, so a
    // second tap within that time finds true and wipes.
    if (std::exchange(resetClicked, true)) {
        WipeData();
        After(kRestartAfterReset, RestartGame);
    }
    After(kResetWindow, [this] { resetClicked = false; });
}

void DebugUI::RestartGame() {
    Scene::Load("MainLoadingScene");
}

void DebugUI::AddMoneyWithExp(int experience) {
    ExperienceManager& manager = *ExperienceManager::Instance;
    DataHandler& data = *DataHandler::Instance;
    // For 100 experience, a modifier of 1 and an `expPerMoney` of 2 this is 90. The experience
    // manager must exist, so callers have to check for it first.
    const std::int64_t money =
        ToMoney(experience * kMoneyWithExpFactor * GameHandler::GetRewardModifier() / manager.expPerMoney);
    AddMoney(money);
    manager.AddExperience(experience);
    data.SetData(DataType::TotalMoneyCollectedWithExp, data.GetLong(DataType::TotalMoneyCollectedWithExp) + money);
}

void DebugUI::AddExperienceStep() {
    const Ref<ExperienceManager> manager = ExperienceManager::Instance;
    if (!manager || manager->IsMaxLevel()) return;
    const int span = manager->GetExperienceToNextLevel();
    // The division rounds down, and the 1 added below makes up for it: a span of 102 grants 26,
    // and a span of 3 still grants 1.
    const int step = span / kStepsPerLevel;
    const int missing = manager->GetExperienceNeededForLevel(manager->GetLevel() + 1) - manager->GetExperience();
    if (step >= missing) CloseSettings();
    AddMoneyWithExp(std::min(step + 1, span));
}

Routine DebugUI::CompleteRestaurant() {
    if (!ExperienceManager::Instance) co_return;
    completeButton->SetText("Wait few seconds...");
    // Disabled so that a second tap cannot start another run during the pauses.
    completeButton->SetEnabled(false);
    CompleteTutorial();
    // The locks are awaited to the end before the level jumps, and the restart comes last, as it
    // leaves this scene.
    co_await OpenLocks();
    co_await Seconds(kPauseAfterAllLocks);
    ReachLastLevel(*ExperienceManager::Instance);
    co_await Seconds(kPauseBeforeRestart);
    RestartGame();
}

Routine DebugUI::OpenLocks() {
    std::vector<Ref<GenericLock>> locks = locksToUnlockWhenCompletingRestaurant;
    // An empty list means each locked room in the scene, the inactive ones included.
    if (locks.empty()) std::ranges::copy(Scene::FindAll<LockedRoom>(Inactive::Include), std::back_inserter(locks));
    for (const Ref<GenericLock>& lock : locks) {
        // Checked at each lock's turn, as it may have been opened or removed during the pauses.
        if (!lock || lock->IsUnlocked()) continue;
        if (const Ref<LockedRoom> room = lock->Get<LockedRoom>()) {
            // A room is opened by paying its current price, other locks directly.
            room->Pay(room->GetCurrentPrice());
            co_await Seconds(kPauseAfterRoom);
        } else {
            lock->Unlock(true);
            co_await Seconds(kPauseAfterLock);
        }
    }
}

}  // namespace sh
