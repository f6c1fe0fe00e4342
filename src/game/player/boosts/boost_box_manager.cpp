/*
 * Takes a box from spawn to removal and settles whether its reward is free. `HandleSpawnLifetime`
 * spawns the box and counts it down; entering it fixes the price, raises the count of openings and
 * opens the menu. `Collect`, reached directly or after an advert, grants the reward and leaves
 * through `ExitMenu`, which clears `activeBox` and so lets the lifetime routine finish.
 * `StartManaging` has to run before a box is entered, since it finds the menu's elements and loads
 * the count.
 */
#include "game/player/boosts/boost_box_manager.h"

#include "game/ads/ads_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/views/ads_button.h"
#include "game/foundation/views/ui.h"

namespace sh {
namespace {

/// How many boxes were opened, which decides which are free: it goes after what a box gave.
constexpr RecordKind kBoxesRecord{"<box manager's id>", SaveOrder::Place::Last};

constexpr float kGonePoll = 1;

}  // namespace

void BoostBoxManager::Describe(Fields& fields) {
    fields.Required("boxPrefab", boxPrefab).Optional("freeBoxesWhenOpenedIn", freeBoxesWhenOpenedIn);
    fields.Optional("freeBoxChance", freeBoxChance).Optional("alwaysFreeBoxes", alwaysFreeBoxes);
    fields.Optional("saveDataId", saveDataId);
}

void BoostBoxManager::StartManaging(std::string_view menuName, std::string viewName) {
    const Ref<Element> root = Ui::Instance->rootElement->Require(menuName);
    menu.Attach(std::move(viewName), root);
    collectButtonRoot = root->Require("CollectButtonRoot");
    collectWithAdsRoot = root->Require("CollectButtonAdsRoot");
    closeButtonRoot = root->Require("LoseButtonRoot");
    collectWithAdsButton = collectWithAdsRoot->Require<AdsButton>();
    collectWithAdsButton->InitInGame();

    closeButtonRoot->Require<Button>()->clicked.Add(this, &BoostBoxManager::ExitMenu);
    collectButtonRoot->Require<Button>()->clicked.Add(this, &BoostBoxManager::Collect);
    collectWithAdsButton->clicked.Add(this, &BoostBoxManager::CollectWithAdvert);

    boxesOpened = GameSaver::Load<int>(saveDataId).value_or(0);
    Hub::on<HubEvent::SaveData>(this, [this] { GameSaver::Store(kBoxesRecord, saveDataId, boxesOpened); });
}

Routine BoostBoxManager::HandleSpawnLifetime(Vec3 spawnLocation) {
    // A box that came outside the schedule, as a notification's gift does, is seen out first.
    co_await Until([this] { return !activeBox; });
    SpawnBox(spawnLocation);
    // Remembering this box ends the loops below when `activeBox` is cleared or holds another one,
    // so the routine does not count down a box it did not spawn.
    const auto isLive = [this, box = activeBox] { return box && box == activeBox; };

    const double end = Time::Now() + liveDuration;
    while (isLive() && Time::Now() < end) {
        // With 5 of 20 seconds left this passes 0.25.
        activeBox->SetCountdown(static_cast<float>(end - Time::Now()) / liveDuration);
        co_await NextFrame();
    }
    // An entered box stays until its menu, which may still be waiting for the focus, has closed.
    if (isLive() && !activeBox->WasEntered()) {
        activeBox->SetCountdown(0);
        activeBox->Dissapear();
    }
    while (isLive()) co_await Seconds(kGonePoll);
}

void BoostBoxManager::SpawnBox(Vec3 spawnLocation) {
    const Vec3 position = spawnLocation + Util::V3(Random::InsideUnitCircle() * spawnRadius);
    activeBox = boxPrefab->Owner().Clone(position, FromEuler(Vec3(0)), Owner())->Get<BoostBox>();
    activeBox->onEnterAction = [this](Ref<BoostBox> box) { OnBoxEnter(box); };
}

bool BoostBoxManager::IsFreeBox() const {
    if (alwaysFreeBoxes) return true;
    // With a list of 0 and 2, the openings numbered 0 and 2 are free and 1 is not; from 3 on,
    // chance decides.
    if (!freeBoxesWhenOpenedIn.empty() && boxesOpened <= freeBoxesWhenOpenedIn.back()) {
        return std::ranges::any_of(freeBoxesWhenOpenedIn, [this](int freeOpening) {
            OnCompared(boxesOpened, freeOpening);
            return freeOpening == boxesOpened;
        });
    }
    return !freeBox && Random::Value() < freeBoxChance;
}

void BoostBoxManager::OnBoxEnter(Ref<BoostBox> box) {
    // A promised free box is used up here, and `||` then skips `IsFreeBox`. The count rises only
    // afterwards, because the list numbers openings from 0.
    freeBox = std::exchange(freeNextBox, false) || IsFreeBox();
    ++boxesOpened;
    EnterMenu(*box);
    RefreshMenu();
}

void BoostBoxManager::EnterMenu(const BoostBox& box) {
    holdFocus = false;
    menu.Open(this, box.focusCamera);
}

void BoostBoxManager::RefreshMenu() {
    collectButtonRoot->SetDisplay(freeBox);
    collectWithAdsRoot->SetDisplay(!freeBox);
    closeButtonRoot->SetDisplay(!freeBox);
    collectWithAdsButton->Refresh();
}

void BoostBoxManager::ExitMenu() {
    // A further click after the menu has closed stops here, before the empty `activeBox` would be
    // used.
    if (!menu.IsOpen()) return;
    if (holdFocus) {
        FocusHandler::Instance->SetFlags(true, false);
        menu.PutAway();
    } else {
        menu.Close();
    }
    collectWithAdsButton->StopTweens();
    // Clearing `activeBox` releases the lifetime routine, while the box itself goes on to play its
    // exit.
    std::exchange(activeBox, {})->Dissapear();
}

void BoostBoxManager::Collect() {
    if (!menu.IsOpen()) return;
    // The reward goes first, because `ExitMenu` reads `holdFocus` and clears `activeBox`.
    GrantReward();
    ExitMenu();
}

void BoostBoxManager::CollectWithAdvert() {
    if (!menu.IsOpen() || !AdsHandler::Instance) return;
    AdsHandler::Instance->UseRewarded(AdvertPlacement(), this, [this](bool watched) {
        // `Collect` checks the menu again, so nothing is granted if it closed during the advert.
        if (watched) Collect();
    });
}

}  // namespace sh
