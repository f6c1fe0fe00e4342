/*
 * Sells the player's three upgrades through one menu and keeps its rows in step with the stats.
 * One table describes what differs between the kinds, so loading, buying and reporting share the
 * same code. A purchase or a promotion goes through Upgrade, which stores the new count, reloads
 * the rows and emits PlayerUpgraded; that event brings the buttons and the dot up to date. The
 * station at the end only lends the manager its camera, feedback and dot.
 */
#include "game/player/progress/player_upgrade_manager.h"

#include "engine/audio/feedback.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/views/ui.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/missions/mission_manager.h"

namespace sh {
namespace {

constexpr float kSpinDuration = 0.7f;

/// What tells one kind of upgrade from the others.
struct UpgradeKind {
    PlayerUpgrade kind;
    // Pointers to members of the stats, so that one loop can read and write the table and count of
    // any kind.
    UpgradeTable PlayerUpgradeStats::* ladder;
    int (PlayerUpgradeStats::*getCount)() const;
    void (PlayerUpgradeStats::*setCount)(int);
    std::string_view elementId;
    MissionType mission;
    std::string_view analyticsWord;
};

using Stats = PlayerUpgradeStats;

// The order must match the PlayerUpgrade enum, because KindOf uses the enum's value as the index:
// StackingSpeed is 2 and finds the third entry.
constexpr std::array<UpgradeKind, 3> kKinds{{
    {PlayerUpgrade::Speed, &Stats::speedUpgradesData, &Stats::GetSpeedUpgrades, &Stats::SetSpeedUpgrades, "SpeedRoot",
     MissionType::UpgradeSpeed, "Player-Speed"},
    {PlayerUpgrade::StackSize, &Stats::stackSizeUpgradesData, &Stats::GetStackSizeUpgrades,
     &Stats::SetStackSizeUpgrades, "CapacityRoot", MissionType::UpgradeStackSize, "Player-StackSize"},
    {PlayerUpgrade::StackingSpeed, &Stats::stackingSpeedUpgradesData, &Stats::GetStackingSpeedUpgrades,
     &Stats::SetStackingSpeedUpgrades, "StackingSpeedRoot", MissionType::UpgradeStackingSpeed, "Player-StackingSpeed"},
}};

const UpgradeKind& KindOf(PlayerUpgrade kind) {
    return kKinds.at(static_cast<int>(kind));
}

}  // namespace

SH_COMPONENT(PlayerUpgradeManager);
SH_COMPONENT(PlayerUpgradeStation);

void PlayerUpgradeManager::Describe(Fields& fields) {
    // The camera, feedback and dot are optional because a station may hand them over later, or
    // there may be no station.
    fields.Required("stats", stats).Optional("focusCamera", focusCamera).Optional("upgradeFeedback", upgradeFeedback);
    fields.Optional("notificationDot", notificationDot).Optional("rewardedLocation", rewardedLocation);
}

// Loads the rows ahead of OnStart, where the mission reports and the station's dot refresh already
// read them.
void PlayerUpgradeManager::OnCreate() {
    Instance = this;
    stats->Initialize();
    LoadRows();
}

void PlayerUpgradeManager::OnStart() {
    upgradeMenu.Attach("PlayerUpgrades", Ui::Instance->rootElement->Require("UpgradeMenu"));
    upgradeMenu.Root()->Require("Done")->Require<Button>()->clicked.Add(this, &PlayerUpgradeManager::ExitMenu);
    for (const UpgradeKind& row : kKinds) {
        // Binding once is enough here, unlike in the hiring menu. The kind is captured by value
        // because the callback runs long after the loop.
        RowOf(row.kind).Bind(*upgradeMenu.Root()->Require(row.elementId), rewardedLocation, [this, kind = row.kind] {
            Upgrade(kind, false);
            RowOf(kind).Spin(*this, kSpinDuration);
        });
        ReportToMissions(row.kind);
    }
    Refresh();
    Hub::on<HubEvent::PlayerUpgraded>(this, &PlayerUpgradeManager::Refresh);
    Hub::on<HubEvent::LevelUpEnd>(this, &PlayerUpgradeManager::Refresh);
}

void PlayerUpgradeManager::LoadRows() {
    for (const UpgradeKind& row : kKinds) {
        // The unary star applies before the member pointer, so this reads a member of the object
        // behind stats. The call in the next line needs its parentheses because a call would
        // otherwise bind first.
        RowOf(row.kind).levels = *stats.*row.ladder;
        RowOf(row.kind).levelIndex = (*stats.*row.getCount)();
    }
}

void PlayerUpgradeManager::Refresh() {
    // The rows must be current before the dot and the buttons are worked out from them.
    LoadRows();
    RefreshNotificationDot();
    for (ButtonStateData& row : buttonDatas) row.RefreshButton(true);
}

void PlayerUpgradeManager::RefreshNotificationDot() {
    if (notificationDot) notificationDot->SetActive(HasNewRow(buttonDatas, stats->GetLastVisitedInLevel()));
}

void PlayerUpgradeManager::OnEnter() {
    EnterMenu();
    // Stored before the dot is refreshed, so that the dot is judged against the level of this
    // visit.
    stats->SetLastVisitedInLevel(ExperienceManager::Instance->GetLevel());
    RefreshNotificationDot();
}

void PlayerUpgradeManager::EnterMenu() {
    upgradeMenu.Open(this, focusCamera, [this] {
        Refresh();
        OnEnterEvent.Emit();
    });
}

void PlayerUpgradeManager::ExitMenu() {
    upgradeMenu.Close();
    for (ButtonStateData& row : buttonDatas) row.StopTweens();
    OnExitEvent.Emit();
}

// Purchases and promotions both end up here. Going from 2 to 3 speed upgrades stores 3 and sends
// Player-Speed-4, or Player-Speed-Promotion-4 for a promotion.
void PlayerUpgradeManager::Upgrade(PlayerUpgrade kind, bool promotionUpgrade) {
    if (upgradeFeedback) upgradeFeedback->Play();
    const int count = (*stats.*KindOf(kind).getCount)() + 1;
    (*stats.*KindOf(kind).setCount)(count);
    // Must precede the mission report, which takes its level from the reloaded row and not from
    // the stats.
    LoadRows();
    ReportToMissions(kind);
    if (PemvarHandler::Instance) {
        const std::string word = std::string(KindOf(kind).analyticsWord) + (promotionUpgrade ? "-Promotion" : "");
        PemvarHandler::Instance->SendBuyEvent(fmt::format("{0}-{1}", word, count + 1));
    }
    // Sent last, so listeners find the new count and rows in place.
    Hub::emit<HubEvent::PlayerUpgraded>();
}

void PlayerUpgradeManager::ReportToMissions(PlayerUpgrade kind) const {
    if (!MissionManager::Instance) return;
    MissionManager::Instance->AddEventWithLevel(KindOf(kind).mission, GetButtonData(kind).levelIndex);
}

float PlayerUpgradeManager::GetProgress(PlayerUpgrade kind) const {
    const ButtonStateData& row = GetButtonData(kind);
    // With 2 of 8 steps bought the result is 0.25.
    return InverseLerp(0, static_cast<float>(row.levels.size()), static_cast<float>(row.levelIndex));
}

void PlayerUpgradeStation::Describe(Fields& fields) {
    fields.Required("focusCamera", focusCamera).Optional("upgradeFeedback", upgradeFeedback);
    fields.Optional("notificationDot", notificationDot);
}

// Overwrites the manager's own references, also with empty ones if the optional fields are not
// set. The dot is refreshed at once because it was unknown to the manager until now.
void PlayerUpgradeStation::OnStart() {
    PlayerUpgradeManager& manager = *PlayerUpgradeManager::Instance;
    manager.focusCamera = focusCamera;
    manager.upgradeFeedback = upgradeFeedback;
    manager.notificationDot = notificationDot;
    manager.RefreshNotificationDot();
}

}  // namespace sh
