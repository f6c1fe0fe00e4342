/*
 * Runs a station where the player hires workers and raises the capacity and speed of the whole
 * group. The purchase counts in hiringStats are the source for everything else: at the start they
 * recreate the workers and fill the three rows, and a purchase stores its new count first and then
 * reloads the rows from it. The menu is shared between stations, so its texts, images and buttons
 * are set up when this station opens it and the buttons are released when it closes. Missions,
 * analytics and the notification dot are fed from the same counts and rows.
 */
#include "game/player/progress/hiring_manager.h"

#include "engine/audio/feedback.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/ads/pemvar_handler.h"
#include "game/agents/staff/staff_base.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/views/ui.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/missions/mission_manager.h"

namespace sh {
namespace {

// These numbers index both hiringButtonData and buttonDatas, so they must keep the order in which
// the button data is filled in: hire, capacity, speed.
constexpr int kHireRow = 0;
constexpr int kCapacityRow = 1;
constexpr int kSpeedRow = 2;
constexpr int kRowCount = 3;

/// Long enough for the next candidate to land.
constexpr float kHireSpinDuration = 2.5f;
constexpr float kUpgradeSpinDuration = 0.7f;
constexpr float kBubbleGrowDuration = 0.4f;
constexpr float kBubbleShrinkDuration = 0.2f;

}  // namespace

SH_COMPONENT(HiringManager);

void HiringButtonData::Describe(Fields& fields) {
    fields.Required("elementID", elementID).Optional("title", title).Optional("description", description);
    fields.Optional("image", image).Optional("adsOnly", adsOnly);
}

void HiringManager::Describe(Fields& fields) {
    fields.Required("hiringStats", hiringStats).Required("hiringButtonData", hiringButtonData);
    fields.Optional("missionTargetType", missionTargetType).Required("focusCamera", focusCamera);
    fields.Optional("menuTitle", menuTitle).Optional("rewardedLocation", rewardedLocation);
    fields.Required("spawnLocation", spawnLocation).Required("employeePrefab", employeePrefab);
    fields.Required("nextEmployee", nextEmployee).Optional("employees", employees);
    fields.Required("hireFeedback", hireFeedback).Required("upgradeFeedback", upgradeFeedback);
    fields.Required("notificationDot", notificationDot).Required("enterZone", enterZone);
    fields.Required("bubbleModel", bubbleModel);
}

void HiringManager::OnEnable() {
    nextEmployee->Wait();
}

void HiringManager::OnStart() {
    hiringMenu.Attach("HiringMenu", Ui::Instance->rootElement->Require("HiringMenu"));
    hiringMenu.Root()->Require("Done")->Require<Button>()->clicked.Add(this, &HiringManager::ExitHiringMenu);

    // Comes before the calls below, which all read the counts or the rows built from them.
    hiringStats->Initialize();
    LoadRows();
    BringBackEmployees();
    ReportUpgrades();
    RefreshNotificationDot();
    Hub::on<HubEvent::LevelUpEnd>(this, &HiringManager::RefreshNotificationDot);

    // The authored scale is read here because ShowBubble sets the model's scale to 0 and needs a
    // size to grow back to.
    origBubbleModelScale = bubbleModel->LocalScale();
    bubbleModel->SetActive(false);
    enterZone->OnPlayerEnterd.Add(this, &HiringManager::ShowBubble);
    enterZone->OnPlayerExited.Add(this, &HiringManager::HideBubble);
}

// Clones one worker for each hire counted in the stats, scattered within one unit of the spawn
// point, and reports each as a hire. With a count of 2, two clones are added and two events are
// sent.
void HiringManager::BringBackEmployees() {
    for (int hired = 0; hired < hiringStats->GetStaffHired(); ++hired) {
        const Vec3 position = spawnLocation->Position() + Util::V3(Random::InsideUnitCircle());
        employees.push_back(CreateWorker(position, spawnLocation->Rotation(), nullptr));
        if (MissionManager::Instance) MissionManager::Instance->AddEvent(MissionType::Hire, missionTargetType);
    }
    // Walks the whole list, so workers placed in the employees field beforehand are started and
    // upgraded along with the clones.
    for (const Ref<StaffBase>& worker : employees) {
        worker->Initiate(true);
        ApplyUpgrades(*worker);
    }
}

Ref<StaffBase> HiringManager::CreateWorker(Vec3 position, Quat rotation, Ref<Object> parent) const {
    return employeePrefab->Owner().Clone(position, rotation, parent)->Get<StaffBase>();
}

// Sets levels from the total counts instead of adding a step, so a new worker catches up in one
// call and a repeated call passes the same values.
void HiringManager::ApplyUpgrades(StaffBase& worker) const {
    worker.SetCapacityLevel(hiringStats->GetCapacityUpgrades());
    worker.SetSpeedLevel(hiringStats->GetSpeedUpgrades(), static_cast<int>(hiringStats->speedData.size()));
}

// Sends the current totals, both at the start and after an upgrade. A scene without missions is
// accepted.
void HiringManager::ReportUpgrades() const {
    const Ref<MissionManager> missions = MissionManager::Instance;
    if (!missions) return;
    missions->AddEventWithLevel(MissionType::UpgradeStaffStackSize, missionTargetType,
                                hiringStats->GetCapacityUpgrades());
    missions->AddEventWithLevel(MissionType::UpgradeStaffSpeed, missionTargetType, hiringStats->GetSpeedUpgrades());
}

void HiringManager::OnEnter() {
    EnterHiringMenu();
    // The visited level is stored before the refresh, because the dot is decided by comparing the
    // rows with that level.
    hiringStats->SetLastVisitedInLevel(ExperienceManager::Instance->GetLevel());
    RefreshNotificationDot();
}

void HiringManager::EnterHiringMenu() {
    // The callback fills in the title and all three rows at every opening, since another station
    // may have left its own content in the shared elements.
    hiringMenu.Open(this, focusCamera, [this] {
        hiringMenu.Root()->Require<Label>("MenuTitle")->SetText(menuTitle);
        SetUpRow(kHireRow, &HiringManager::HireAction);
        SetUpRow(kCapacityRow, &HiringManager::UpgradeCapacityAction);
        SetUpRow(kSpeedRow, &HiringManager::UpgradeSpeedAction);
        RefreshRows();
    });
}

void HiringManager::ExitHiringMenu() {
    // Every station hears the shared menu's button.
    if (!hiringMenu.IsOpen()) return;
    // Without this the shared buttons would stay bound to this station's actions after its menu
    // has closed.
    for (ButtonStateData& row : buttonDatas) row.Unbind();
    hiringMenu.Close();
}

// Fills one row's elements and ties its button to the given member function. A purchase runs the
// action first, which updates the stats and reloads the rows, so the refresh at the end shows the
// new state.
void HiringManager::SetUpRow(int row, void (HiringManager::*action)()) {
    const HiringButtonData& data = hiringButtonData.at(row);
    Element& element = *hiringMenu.Root()->Require(data.elementID);
    element.Require<Label>("Title")->SetText(data.title);
    element.Require<Label>("Description")->SetText(data.description);
    element.Require("Image")->SetImage(data.image);
    const float spinDuration = data.elementID == "HiringRoot" ? kHireSpinDuration : kUpgradeSpinDuration;
    buttonDatas.at(row).Bind(element, rewardedLocation, [this, row, action, spinDuration] {
        (this->*action)();
        buttonDatas.at(row).Spin(*this, spinDuration);
        RefreshRows();
    });
}

// The number bought serves as the index into the row's table. With 2 workers hired, levelIndex is
// 2, the third entry; once everything is bought it equals the table's size and points past the
// last entry.
void HiringManager::LoadRows() {
    const auto load = [this](int row, const UpgradeTable& ladder, int count) {
        buttonDatas.at(row).levels = ladder;
        buttonDatas.at(row).levelIndex = count;
        buttonDatas.at(row).adsOnly = hiringButtonData.at(row).adsOnly;
    };
    load(kHireRow, hiringStats->hiringData, hiringStats->GetStaffHired());
    load(kCapacityRow, hiringStats->capacityData, hiringStats->GetCapacityUpgrades());
    load(kSpeedRow, hiringStats->speedData, hiringStats->GetSpeedUpgrades());
}

void HiringManager::RefreshRows() {
    // Capacity and speed are passed false until somebody is employed, as there would be no worker
    // to upgrade. Hiring is always passed true.
    for (int row = 0; row < kRowCount; ++row) buttonDatas.at(row).RefreshButton(row == kHireRow || !employees.empty());
}

void HiringManager::RefreshNotificationDot() {
    notificationDot->SetActive(HasNewRow(buttonDatas, hiringStats->GetLastVisitedInLevel()));
}

void HiringManager::HireAction() {
    // Holds on to the waiting candidate, who becomes the worker, because nextEmployee is about to
    // be replaced. The replacement is cloned before Initiate so that it takes over the spot where
    // the candidate still stands.
    const Ref<StaffBase> hired = nextEmployee;
    nextEmployee = CreateWorker(hired->Position(), hired->Owner().Rotation(), Owner());
    nextEmployee->Land();
    hired->Initiate(false);
    // The candidate was cloned without upgrades and is not reached by FinishUpgrade while waiting,
    // so it receives the current levels here.
    ApplyUpgrades(*hired);
    employees.push_back(hired);
    hireFeedback->Play();
    HideBubble();

    // The count has to be stored before LoadRows, which reads it back for the hire row.
    hiringStats->SetStaffHired(hiringStats->GetStaffHired() + 1);
    LoadRows();
    if (MissionManager::Instance) MissionManager::Instance->AddEvent(MissionType::Hire, missionTargetType);
    if (PemvarHandler::Instance) {
        // The worker is already in the list, so the first hire into an empty list is sent with the
        // number 1.
        PemvarHandler::Instance->SendBuyEvent(
            fmt::format("{0}-hire-{1}", EnumName(missionTargetType), employees.size()));
    }
    Hub::emit<HubEvent::HiringEvent>();
}

void HiringManager::UpgradeCapacityAction() {
    const int count = hiringStats->GetCapacityUpgrades() + 1;
    hiringStats->SetCapacityUpgrades(count);
    // The analytics number is one above the count of upgrades: the first purchase raises the count
    // from 0 to 1 and is sent as 2. The speed upgrade counts the same way.
    FinishUpgrade(fmt::format("{0}-capacity-{1}", EnumName(missionTargetType), count + 1));
}

void HiringManager::UpgradeSpeedAction() {
    const int count = hiringStats->GetSpeedUpgrades() + 1;
    hiringStats->SetSpeedUpgrades(count);
    FinishUpgrade(fmt::format("{0}-speed-{1}", EnumName(missionTargetType), count + 1));
}

// The shared second half of both upgrades. The caller must have stored the new count already,
// because the rows, the mission report and the workers' levels are all read from the stats.
void HiringManager::FinishUpgrade(std::string_view analyticsId) {
    nextEmployee->Cheer();
    upgradeFeedback->Play();
    LoadRows();
    ReportUpgrades();
    if (PemvarHandler::Instance) PemvarHandler::Instance->SendBuyEvent(analyticsId);
    for (const Ref<StaffBase>& worker : employees) ApplyUpgrades(*worker);
}

void HiringManager::ShowBubble() {
    if (!employees.empty()) return;
    // A shrink that is still running would otherwise work against the growth and switch the bubble
    // off when it completes.
    KillTweens(bubbleModel);
    bubbleModel->SetLocalScale(0);
    bubbleModel->SetActive(true);
    ScaleTo(bubbleModel, origBubbleModelScale, kBubbleGrowDuration).WithEase(Ease::OutBack);
}

void HiringManager::HideBubble() {
    KillTweens(bubbleModel);
    // The model is switched off only when the shrink has completed, so the animation stays visible
    // to its end.
    ScaleTo(bubbleModel, 0, kBubbleShrinkDuration).WithEase(Ease::InSine).OnComplete(this, [this] {
        bubbleModel->SetActive(false);
    });
}

}  // namespace sh
