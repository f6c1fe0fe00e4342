/*
 * Shows the day's missions as a list and on the HUD, and pays their rewards. The rows run parallel
 * to the manager's trackers: an index means the same mission in both, and progress is read from
 * the manager at each refresh. SetMissionTrackers rebuilds the rows, and UpdateMissionTracker
 * refreshes a single one. Clicks on a row and on the HUD panel meet in CollectReward, where the
 * manager decides whether the reward is still due. The HUD elements share one test, IsOnHud, and
 * are refreshed together when rows, progress or focus change.
 */
#include "game/screens/missions/mission_ui.h"

#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_document.h"
#include "game/ads/ads_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/views/ads_button.h"
#include "game/foundation/views/ui.h"
#include "game/foundation/views/view_handler.h"
#include "game/screens/hud/money_spawner_ui.h"
#include "game/screens/missions/mission_manager.h"

namespace sh {

SH_COMPONENT(MissionUI);

namespace {

constexpr const char* kSaveDataId = "MissionUI";
/// Whether the missions were ever opened.
constexpr RecordKind kOpenedRecord{"MissionUI", SaveOrder::Place::BeforeWallet};
constexpr const char* kViewName = "MissionUI";
constexpr int kRewardCoins = 10;
constexpr int kAdvertMultiplier = 2;
constexpr float kWiggleInterval = 2;

const MissionTracker& TrackerAt(std::size_t index) {
    return MissionManager::Instance->GetTrackers().at(index);
}

void WiggleElement(Ref<Element> element) {
    constexpr float kSqueezed = 0.9f;
    // One round takes 0.06 + 0.1 + 0.1 = 0.26 seconds, so two rounds end well before
    // kWiggleInterval starts the next wiggle.
    Sequence(element)
        .Append(TweenScale(element, 1, kSqueezed, 0.06f).WithEase(Ease::OutSine))
        .Append(TweenScale(element, kSqueezed, 1, 0.1f).WithEase(Ease::InCirc))
        .Pause(0.1f)
        .Loop(2);
}

void WiggleButtonsOf(const MissionObject& panel) {
    if (!panel.collectButtonRoot->IsShown()) return;
    WiggleElement(panel.collectButtonRoot);
    WiggleElement(panel.collectButtonAdsRoot);
}

}  // namespace

void MissionUI::Describe(Fields& fields) {
    fields.Required("missionItem", missionItem);
}

void MissionUI::OnCreate() {
    Instance = this;
    const Ref<Element> root = Get<UiDocument>()->Root();
    missionRoot = root->Require("MissionUI");
    scrollView = missionRoot->Require<ScrollView>();
    extraSpace = scrollView->Require("ExtraSpace");
    timerLabel = missionRoot->Require<Label>("Timer");
    openButton = root->Require("MissionButton");
    openButtonContent = openButton->Require("ContentRoot");
    notificationDot = openButton->Require("NotificationDot");
    topMissionObject = MissionObject(root->Require("TopMission"));
    topMissionPriceRoot = topMissionObject.root->Require("PriceRoot");
    // Only the stored text "False" means that the list was opened before; anything else counts as
    // a first time.
    firstTimeOpening = GameSaver::Instance->GetData(kSaveDataId) != "False";
    missionRoot->Hide();
}

void MissionUI::OnStart() {
    Hub::on<HubEvent::SaveData>(this, [this] {
        GameSaver::Instance->SetData(kOpenedRecord, kSaveDataId, firstTimeOpening ? "True" : "False");
    });
    // The event tells whether the focus can be entered, the handler wants to know whether it is
    // taken, hence the negation.
    FocusHandler::Instance->OnEnterChanged.Add(this, [this](bool enterAble) { OnFocusChange(!enterAble); });

    missionRoot->Require("CloseButton")->Require<Button>()->clicked.Add(this, [this] {
        HideMenu();
        Ui::Instance->PlayButtonCloseFeedback();
    });
    openButton->Require<Button>()->clicked.Add(this, &MissionUI::OpenByClick);
    topMissionObject.root->Require<Button>()->clicked.Add(this, &MissionUI::OpenByClick);
    // The panel is bound once but stands for changing missions, so its row is looked up at the
    // click. With all rewards taken the look-up gives null, and CollectReward finds no row for it.
    BindCollectButtons(topMissionObject, true, [this] {
        const std::optional<std::size_t> index = FirstNotCollected();
        return index ? missionObjects[*index].root : nullptr;
    });

    RefreshHud();
    Run(WiggleCollectButtons());
}

// The manager must already hold these trackers when it calls, because the refreshes at the end
// read progress from the manager and not from the argument.
void MissionUI::SetMissionTrackers(const std::vector<MissionTracker>& trackers) {
    for (const MissionObject& row : std::exchange(missionObjects, {})) row.root->Remove();
    for (const MissionTracker& tracker : trackers) {
        MissionObject& row = missionObjects.emplace_back(scrollView->Content().Add(*missionItem));
        row.SetMission(tracker);
        // The row's element is captured by value. A reference to the row would dangle as soon as
        // the vector grows.
        BindCollectButtons(row, false, [root = row.root] { return root; });
    }
    // The spacer has to come after the new rows, since CollectReward scrolls to it once the last
    // mission is collected.
    extraSpace->BringToFront();
    RefreshMissionItems();
    RefreshHud();
}

void MissionUI::UpdateMissionTracker(std::size_t index) {
    missionObjects.at(index).RefreshItem(TrackerAt(index));
    RefreshHud();
}

void MissionUI::RefreshDailyTimer(std::int64_t seconds) {
    timerLabel->SetText(fmt::format("{:02}:{:02}:{:02}", Timer::GetHours(seconds), Timer::GetMinutes(seconds),
                                    Timer::GetSeconds(seconds)));
}

void MissionUI::ShowMissions() {
    showMissions = true;
    RefreshHud();
    Run(WiggleOpenButton());
}

void MissionUI::OpenByClick() {
    // Cleared before the list opens: it ends the wiggling of the open button, lets the top panel
    // appear on later refreshes, and is written with the next save.
    firstTimeOpening = false;
    ShowMenu();
    Ui::Instance->PlayButtonOpenFeedback();
}

void MissionUI::ShowMenu() {
    // The steps inside wait until the focus is granted, so the rows are refreshed then and not at
    // the click.
    focus.Request(this, [this] {
        RefreshMissionItems();
        ViewHandler::Instance->OpenView(kViewName, OverlayType::Transparent);
        missionRoot->Show();
        Run(Util::EndOfFrame([this] { ScrollToReward(); }));
    });
}

/// The dot that called the player may stand for a row below the fold.
void MissionUI::ScrollToReward() {
    for (std::size_t index = 0; index < missionObjects.size(); ++index) {
        if (TrackerAt(index).IsClaimable()) return scrollView->ScrollTo(*missionObjects[index].root);
    }
}

void MissionUI::HideMenu() {
    // Comes before the test below, so that the hold is given up even when the list has not been
    // displayed yet.
    focus.Release();
    if (!missionRoot->IsDisplayed()) return;
    for (const MissionObject& row : missionObjects) row.collectButtonAds->StopTweens();
    ViewHandler::Instance->CloseView(kViewName);
    missionRoot->Hide();
}

void MissionUI::OnFocusChange(bool open) {
    viewOpen = open;
    RefreshHud();
}

// A row is known by its element, so that an advert which outlasts the day's set cannot pay for the next set's mission.
void MissionUI::BindCollectButtons(const MissionObject& panel, bool topMission, std::function<Ref<Element>()> rowRoot) {
    panel.collectButtonRoot->Require<Button>()->clicked.Add(this,
                                                            [=, this] { CollectReward(rowRoot(), 1, topMission); });
    panel.collectButtonAds->clicked.Add(this, [=, this] {
        // The row is fixed at the click, before the advert starts. Looked up afterwards, the top
        // panel might by then stand for another mission.
        const auto collectDouble = [this, topMission, root = rowRoot()](bool watched) {
            if (watched) CollectReward(root, kAdvertMultiplier, topMission);
        };
        AdsHandler::Instance->UseRewarded(topMission ? "missionTopPanel" : "missionModal", this, collectDouble);
    });
}

void MissionUI::CollectReward(Ref<Element> rowRoot, int multiplier, bool topMission) {
    const auto row = std::ranges::find(missionObjects, rowRoot, &MissionObject::root);
    // Rows of a replaced set are no longer in the list, so a late advert ends here without paying.
    if (row == missionObjects.end()) return;
    const std::size_t index = row - missionObjects.begin();
    // This is the gate against paying twice: if the plain button is used while an advert is
    // pending, the second call gets false. It has to come before the money is spawned.
    if (!MissionManager::Instance->MarkCollected(index)) return Log::Warning("Already collected");

    Ui::Instance->PlayButtonOpenFeedback();
    // A reward of 500 pays 500 * 2 = 1000 after an advert, while the event below carries 500
    // either way.
    MoneySpawnerUI::Instance->SpawnMoney(kRewardCoins, row->rewardValue * multiplier);
    Hub::emit<HubEvent::MissionCollected>(row->rewardValue);
    UpdateMissionTracker(index);
    if (topMission) return;

    // With three rows, collecting index 0 scrolls to row 1, and collecting index 2 scrolls to the
    // spacer.
    const Ref<Element> next = index + 1 < missionObjects.size() ? missionObjects[index + 1].root : extraSpace;
    Run(Util::EndOfFrame([this, next] {
        if (next) scrollView->ScrollTo(*next);
    }));
}

void MissionUI::RefreshMissionItems() {
    for (std::size_t index = 0; index < missionObjects.size(); ++index)
        missionObjects[index].RefreshItem(TrackerAt(index));
}

void MissionUI::RefreshHud() {
    RefreshOpenButton();
    RefresNotificationDot();
    RefreshTopMission();
}

// The list holds the focus while it is open, so viewOpen also takes the button, the dot and the
// top panel off the HUD behind it.
bool MissionUI::IsOnHud() const {
    return showMissions && !missionObjects.empty() && !viewOpen && !Ui::HidesForAds();
}

void MissionUI::RefreshOpenButton() {
    openButton->SetDisplay(IsOnHud());
}

void MissionUI::RefresNotificationDot() {
    notificationDot->SetDisplay(
        IsOnHud() && std::ranges::any_of(MissionManager::Instance->GetTrackers(), &MissionTracker::IsClaimable));
}

void MissionUI::RefreshTopMission() {
    // The top panel stays away until the player has opened the list once; until then the wiggling
    // button leads there.
    const std::optional<std::size_t> index = IsOnHud() && !firstTimeOpening ? FirstNotCollected() : std::nullopt;
    topMissionObject.root->SetDisplay(index.has_value());
    if (!index) return;
    topMissionObject.Mirror(missionObjects[*index]);
    topMissionObject.RefreshItem(TrackerAt(*index));
    // A row shows its reward until it is collected; the panel shows its price only once the
    // mission is completed.
    topMissionPriceRoot->SetDisplay(TrackerAt(*index).IsCompleted());
}

std::optional<std::size_t> MissionUI::FirstNotCollected() const {
    for (std::size_t index = 0; index < missionObjects.size(); ++index) {
        if (!TrackerAt(index).collected) return index;
    }
    return std::nullopt;
}

Routine MissionUI::WiggleCollectButtons() {
    while (true) {
        // The rows are read anew in each round and the pass ends before the wait, so a set
        // replaced in between does no harm.
        std::ranges::for_each(missionObjects, WiggleButtonsOf);
        WiggleButtonsOf(topMissionObject);
        co_await Seconds(kWiggleInterval);
    }
}

Routine MissionUI::WiggleOpenButton() {
    // The flag is tested before each wiggle, so a player who has opened the list before never sees
    // one.
    while (firstTimeOpening) {
        WiggleElement(openButtonContent);
        co_await Seconds(kWiggleInterval);
    }
}

}  // namespace sh
