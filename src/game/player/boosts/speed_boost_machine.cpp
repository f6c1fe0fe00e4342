/*
 * Offers a boost for free when a countdown has finished and for an advert otherwise. OnCreate
 * loads the use counts or removes the machine, OnStart binds the menu and HUD elements and creates
 * the timer, and a repeating refresh sets the display from one of three states: boosted, free use
 * ready, or advert needed. Both ways of paying end in ActivateBoost, which leaves the granting to
 * SpeedBoostManager. The counts and the timer are stored on the SaveData event under keys that
 * contain the restaurant's name.
 */
#include "game/player/boosts/speed_boost_machine.h"

#include "engine/render/virtual_camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/world_text.h"
#include "game/ads/ads_handler.h"
#include "game/foundation/core/clock_text.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/build_settings.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/views/ads_button.h"
#include "game/foundation/views/ui.h"
#include "game/player/boosts/boost_manager.h"
#include "game/player/boosts/speed_boost_manager.h"

namespace sh {
namespace {

constexpr const char* kMenu = "SpeedBoostMenu";
/// The machine's uses and its cooldown are what a can cost: they go after the boost it bought.
constexpr RecordKind kMachineRecord{"<Restaurant>-SpeedBoostMachine", SaveOrder::Place::Last};
constexpr const char* kClickable = "clickable";
constexpr float kHudButtonDelay = 1;
constexpr float kRefreshInterval = 0.5f;

bool IsBoosted() {
    return BoostManager::Instance->IsBoostActive(BoostType::PlayerSpeed);
}

/// "59:07", and from an hour on "1:59:07".
std::string CooldownText(std::int64_t seconds) {
    const std::string withinHour = fmt::format("{:02}:{:02}", Timer::GetMinutes(seconds), Timer::GetSeconds(seconds));
    return seconds < Timer::kSecondsPerHour ? withinHour : fmt::format("{}:{}", Timer::GetHours(seconds), withinHour);
}

/// "90 seconds", "1 minute", "5 minutes".
std::string LengthText(float seconds) {
    const std::int64_t whole = std::llround(seconds);
    const std::int64_t minutes = whole / Timer::kSecondsPerMinute;
    // Only whole minutes are written as minutes: 90 leaves a rest of 30 and stays in seconds,
    // while 59.6 rounds to 60 and becomes "1 minute". The second test catches 0, which has no rest
    // either.
    if (whole % Timer::kSecondsPerMinute != 0 || minutes == 0) return fmt::format("{} seconds", whole);
    return fmt::format("{} minute{}", minutes, minutes == 1 ? "" : "s");
}

}  // namespace

SH_COMPONENT(SpeedBoostMachine);

void SpeedBoostMachine::Describe(Fields& fields) {
    fields.Required("focusCamera", focusCamera).Required("worldText", worldText).Required("model", model);
    fields.Optional("freeUseCooldownMinutes", freeUseCooldownMinutes).Optional("firstUseDuration", firstUseDuration);
    fields.Optional("destroyIfNotUsed", destroyIfNotUsed).Optional("saveDataID", saveDataID);
}

void SpeedBoostMachine::Check(Problems& problems) {
    // ActivateBoost goes through SpeedBoostManager's instance, so a scene with the machine alone
    // could not grant anything.
    if (!Scene::FindComponent<SpeedBoostManager>()) {
        problems.Add(Origin(), "the speed machine needs the SpeedBoostManager of BoosterBoxes in its scene");
    }
}

std::string SpeedBoostMachine::SaveKey() const {
    return GameHandler::RestaurantName() + saveDataID;
}

void SpeedBoostMachine::OnCreate() {
    if (DataHandler::Settings().noStaticSpeedBoost) {
        for (const Ref<Object>& object : destroyIfNotUsed) object->Destroy();
        // Destruction waits for the end of the frame, and the machine must take no step until then.
        SetEnabled(false);
        Owner().Destroy();
        return;
    }
    // Without a save both counts are zero, which later reads as a machine that was never used.
    savedData = GameSaver::Load<SavedData>(SaveKey()).value_or(SavedData{});
}

void SpeedBoostMachine::OnStart() {
    menu.Attach(kMenu, Ui::Instance->rootElement->Require(kMenu));
    hudButton = Ui::Instance->rootElement->Require("SpeedBoostUIButton");
    // Hidden until RefreshHudButton first runs, after the delay or on a focus change. Refresh
    // touches only the button's children, never its own visibility.
    hudButton->Hide();
    BindButtons();
    StartTimer();

    // Subscribed after StartTimer, so `timer` holds a value whenever the handler runs.
    Hub::on<HubEvent::SaveData>(this, [this] {
        GameSaver::Store(kMachineRecord, SaveKey(), savedData);
        timer->Save();
    });
    After(kHudButtonDelay, [this] { RefreshHudButton(); });
    FocusHandler::Instance->OnEnterChanged.Add(this, [this](bool allowed) {
        // The value is kept because the delayed refresh above needs the latest one as well.
        enterAble = allowed;
        RefreshHudButton();
    });
}

void SpeedBoostMachine::BindButtons() {
    const Ref<Button> collectButton = menu.Root()->Require<Button>("CollectButton");
    // The element is kept because Refresh takes this class away while no free use is ready, and a
    // later search by class would then miss it.
    clickable = collectButton->FindByClass(kClickable);
    collectLabel = collectButton->Require<Label>();
    collectText = collectLabel->Text();
    availableLabel = menu.Root()->Require<Label>("AvailableRoot");
    // Refresh puts a sentence in front of this text. It starts from the stored original each time,
    // as reading the label back would pile up sentences. The texts must therefore be taken before
    // the first Refresh, which waits for the timer that is created after this method.
    availableText = availableLabel->Text();
    advertButton = menu.Root()->Require("CollectButtonAds")->Require<AdsButton>();
    advertButton->InitInGame();

    collectButton->clicked.Add(this, &SpeedBoostMachine::UseForFree);
    advertButton->clicked.Add(this, &SpeedBoostMachine::UseForAdvert);
    menu.Root()->Require<Button>("CloseButton")->clicked.Add(this, &SpeedBoostMachine::ExitMenu);
    hudButton->Require<Button>()->clicked.Add(this, [this] {
        enteredFromUiButton = true;
        EnterMenu(false);
    });
}

void SpeedBoostMachine::StartTimer() {
    const auto cooldown = static_cast<std::int64_t>(freeUseCooldownMinutes * Timer::kSecondsPerMinute);
    timer.emplace("speedboost-" + GameHandler::RestaurantName(), true, kMachineRecord.place).SetCountdown(cooldown);
    // A new machine is ready at once. One that was used within this very second has counted nothing either.
    if (!timer->IsExisting() && savedData.usedTimes == 0) timer->MoveTime(2 * cooldown);
}

void SpeedBoostMachine::OnEnter() {
    EnterMenu(true);
    // A first visit is what lets the HUD button appear, but the button itself changes only at the
    // next RefreshHudButton.
    ++savedData.visitedTimes;
    // Cleared on each walk-in, so an advert asked for after an earlier HUD visit is again reported
    // as coming from the machine.
    enteredFromUiButton = false;
}

void SpeedBoostMachine::EnterMenu(bool focus) {
    // Opening from the HUD passes no camera. The callback refreshes the contents, so they need not
    // wait up to half a second for the next periodic pass.
    menu.Open(this, focus ? focusCamera : nullptr, [this] {
        Refresh();
        advertButton->Refresh();
    });
}

void SpeedBoostMachine::ExitMenu() {
    advertButton->StopTweens();
    menu.Close();
}

void SpeedBoostMachine::UseForFree() {
    // The button's state is refreshed only every half second, so the countdown is tested again at
    // the click.
    if (!timer->IsCountdownFinished()) return;
    // Restarted before ActivateBoost, whose Refresh already reads the remaining time.
    timer->ResetAndResume();
    ActivateBoost();
    ExitMenu();
}

void SpeedBoostMachine::UseForAdvert() {
    if (!AdsHandler::Instance) return;
    const std::string placement = fmt::format("speedBoost-{}", enteredFromUiButton ? "ui" : "machine");
    AdsHandler::Instance->UseRewarded(placement, this, [this](bool watched) {
        // An advert that was not watched to its reward changes nothing. A watched one leaves the
        // free-use countdown running as it was.
        if (!watched) return;
        ActivateBoost();
        ExitMenu();
    });
}

void SpeedBoostMachine::ActivateBoost() {
    // The count must go up after this test, or the first use would never get its own duration.
    // Later uses pass 0, which keeps each boost's own length. Refresh comes last so that the menu
    // describes the next can.
    SpeedBoostManager::Instance->ActivateBoost(savedData.usedTimes == 0 ? firstUseDuration : 0);
    ++savedData.usedTimes;
    Refresh();
}

// It never ends, because a boost may also come from a box or from a save.
Routine SpeedBoostMachine::KeepRefreshed() {
    // OnEnable starts this routine, but the timer and the elements that Refresh dereferences are
    // only set up in OnStart.
    co_await Until([this] { return timer.has_value(); });
    while (true) {
        Refresh();
        co_await Seconds(kRefreshInterval);
    }
}

void SpeedBoostMachine::Refresh() {
    const bool boosted = IsBoosted();
    // Exactly one of `boosted`, `ready` and `needsAdvert` is true. A running boost hides both
    // offers, even when the countdown has finished.
    const bool ready = !boosted && timer->IsCountdownFinished();
    const bool needsAdvert = !boosted && !ready;

    hudButton->Require("TextLabel")->SetDisplay(ready);
    hudButton->Require("DurationLabel")->SetDisplay(boosted);
    hudButton->Require("TextRoot")->SetDisplay(!needsAdvert);
    hudButton->Require("RVIndicator")->SetDisplay(needsAdvert);
    hudButton->Require("NotificationDot")->SetDisplay(ready);

    menu.Root()->Require("CollectButton")->SetDisplay(!boosted);
    menu.Root()->Require("CollectButtonAds")->SetDisplay(needsAdvert);
    menu.Root()->Require("InUseRoot")->SetDisplay(boosted);
    availableLabel->SetDisplay(!boosted);
    availableLabel->SetText(fmt::format("{} {}", NextCanText(), availableText));
    clickable->SetClass(kClickable, ready);
    clickable->SetEnabled(ready);

    RefreshFreeUseTimers(timer->GetCountdownRemaining());
    RefreshDurationTimer(static_cast<int>(BoostManager::Instance->GetBoostCurrentDuration(BoostType::PlayerSpeed)));
}

std::string SpeedBoostMachine::NextCanText() const {
    if (savedData.usedTimes == 0) return fmt::format("This first can lasts {}.", LengthText(firstUseDuration));
    return fmt::format("A can lasts {}.",
                       LengthText(BoostManager::Instance->GetBoostOriginalDuration(BoostType::PlayerSpeed)));
}

void SpeedBoostMachine::RefreshFreeUseTimers(std::int64_t remaining) {
    const std::string waiting = remaining == 0 ? collectText : CooldownText(remaining);
    // After a free can of 90 seconds with a cooldown of 7200, the machine's text reads "Go!"
    // during the boost and then goes on from about "1:58:30".
    collectLabel->SetText(IsBoosted() ? "Go!" : waiting);
    // This copies the label, so the label has to be set first.
    worldText->SetText(remaining == 0 ? "Ready" : collectLabel->Text());
}

void SpeedBoostMachine::RefreshDurationTimer(int duration) {
    hudButton->Require<Label>("DurationLabel")->SetText(MinutesText(duration));
}

void SpeedBoostMachine::RefreshHudButton() {
    // All four conditions must hold; `model` inactive or a machine never walked up to keeps the
    // button away.
    hudButton->SetDisplay(enterAble && !Ui::HidesForAds() && model->IsActive() && savedData.visitedTimes > 0);
}

}  // namespace sh
