/*
 * Leads the player through an advert break. DoCountdown keeps the callbacks and runs the
 * countdown, whose end either fades to black and calls back at once or opens the break screen.
 * There a tap or the reward button settles the choice, and the amount comes from the label the
 * player saw. `adStarting` shuts out a second choice from the start of a fade until the next
 * DoCountdown.
 */
#include "game/ads/ads_ui.h"

#include <limits>

#include "engine/ui/ui_document.h"
#include "game/ads/ads_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/core/util.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ads_button.h"
#include "game/foundation/views/floating_ui.h"
#include "game/foundation/views/transition_ui.h"
#include "game/foundation/views/view_handler.h"
#include "game/screens/hud/idle_earnings_ui.h"

namespace sh {
SH_COMPONENT(AdsUI);

namespace {

constexpr const char* kViewName = "InterstitialBlocker";
constexpr float kFadeSeconds = 0.2f;
constexpr float kHintDelay = 1.5f;
constexpr int kInterstitialBonus = 50;
constexpr int kRewardedBonus = 150;
constexpr int kRewardedFactor = 5;

// Money is counted in 64 bits but the callbacks take an int, so larger amounts stop at its maximum
// and negative ones become 0.
int Saturate(std::int64_t amount) {
    return static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<int>::max()));
}

void Offer(Label& label, double income, int bonus) {
    label.SetText(MoneyToString(Saturate(ToMoney(income) + bonus)));
}

/// The player gets the amount as it is shown, in its short form.
int Offered(const Label& label) {
    return Saturate(MoneyStringToLong(label.Text()));
}

}  // namespace

void AdsUI::Describe(Fields& fields) {
    fields.Optional("interstitialCountdownDuration", interstitialCountdownDuration)
        .Optional("useRewardedInterstitials", useRewardedInterstitials)
        .Optional("idleIncomeTime", idleIncomeTime)
        .Optional("useFrequency", useFrequency)
        .Optional("disableBlockerScreen", disableBlockerScreen);
}

void AdsUI::Check(Problems& problems) {
    if (useFrequency < 1) problems.Add(Origin(), "useFrequency must be at least 1");
}

void AdsUI::OnStart() {
    const Ref<Element> root = Get<UiDocument>()->Root();
    countdownPanel = root->Require("InterstitialCountdown");
    ring = countdownPanel->Require("RadialProgress");
    durationLabel = countdownPanel->Require<Label>("DurationLabel");
    breakScreen = root->Require("InterstitialBlockerScreen");
    tapHint = breakScreen->Require("TouchToContinue");
    interstitialRewardLabel = breakScreen->Require<Label>("InterstitialRewardLabel");
    rewardButton = breakScreen->Require<AdsButton>("RewardButton");

    countdownPanel->Hide();
    breakScreen->Hide();
    tapHint->SetVisible(false);
    rewardButton->InitInGame();
    rewardButton->clicked.Add(this, &AdsUI::OnRewardButton);
    breakScreen->Require<Button>()->clicked.Add(this, &AdsUI::OnTap);

    const auto liftFade = [] { TransitionUI::Instance->FadeIn(kFadeSeconds); };
    // The screen stays black after a tap until one of these events tells that the interstitial is
    // over or was called off.
    Hub::on<HubEvent::InterstitialEnd>(this, liftFade);
    Hub::on<HubEvent::InterstitialCancelled>(this, liftFade);
}

void AdsUI::DoCountdown(std::function<void()> onShow, BreakCallback callback, BreakCallback callbackBlockerINT,
                        BreakCallback callbackRV) {
    // Killing an earlier countdown hides the panel through its OnKill, so this has to come before
    // Show.
    countdown.Kill();
    countdownPanel->Show();
    callbackForInterstitial = std::move(callbackBlockerINT);
    callbackForInterstitialRV = std::move(callbackRV);
    adStarting = false;

    const float seconds = interstitialCountdownDuration;
    ShowTimeLeft(seconds);
    countdown = TweenValue(this, seconds, 0, seconds, [this](float left) { ShowTimeLeft(left); });
    // Hiding hangs on OnKill rather than on completion, so that Interrupt takes the panel away
    // too.
    countdown.WithEase(Ease::Linear).OnKill(this, [this] { countdownPanel->Hide(); });
    countdown.OnComplete(this, [this, onShow, callback] {
        onShow();
        if (TakeTurnAtBreakScreen()) return OpenBreakScreen();
        // Without the break screen nothing was offered, so the amount is 0.
        FadeOutThen([callback] { callback(0); });
    });
}

void AdsUI::Interrupt() {
    countdown.Kill();
    // Interrupt may be called before OnStart has found the elements, when `breakScreen` is still
    // empty.
    if (breakScreen && breakScreen->IsDisplayed()) {
        Log::Warning("InterstitialBlocker was open when interrupted");
        CloseBreakScreen();
    }
}

void AdsUI::ShowTimeLeft(float seconds) {
    // The cast drops the fraction, so 4.9 seconds read as 4 while the ring still shows 0.98 of its
    // turn at the default duration of 5.
    durationLabel->SetText(std::to_string(static_cast<int>(seconds)));
    ring->SetDisplay(seconds > 0);
    TurnHalfDiscs(*ring, InverseLerp(0, interstitialCountdownDuration, seconds));
}

bool AdsUI::TakeTurnAtBreakScreen() {
    if (DataHandler::Settings().skipBlockerScreen || disableBlockerScreen) return false;
    // The count is tested before it rises, so a frequency of 3 opens the screen at countdowns 1, 4
    // and 7. The lower bound of 1 prevents a division by zero.
    return blockerScreenInvokedInSession++ % std::max(1, useFrequency) == 0;
}

void AdsUI::OpenBreakScreen() {
    ViewHandler::Instance->OpenView(kViewName, OverlayType::Dark, false);
    breakScreen->Show();
    tapHint->SetVisible(false);
    rewardButton->Refresh();

    const double income =
        IdleEarningsUI::Instance ? IdleEarningsUI::Instance->GetIdleIncomePerMinute() * idleIncomeTime : 0;
    // At an income of 20 a minute over 10 minutes, tapping offers 200 + 50 = 250 and the rewarded
    // advert 1000 + 150 = 1150. Without IdleEarningsUI only the bonuses remain.
    Offer(*interstitialRewardLabel, income, kInterstitialBonus);
    Offer(*rewardButton->Require<Label>("Value"), income * kRewardedFactor, kRewardedBonus);
    // Unscaled time, because the game stands still during the break and scaled time would not
    // bring the hint up.
    hintDelay = Run(Util::ScheduleUnscaled(kHintDelay, [this] { tapHint->SetVisible(true); }));
}

void AdsUI::CloseBreakScreen() {
    // A delay still running could show the hint again after the screen has closed.
    hintDelay.Stop();
    tapHint->SetVisible(false);
    ViewHandler::Instance->CloseView(kViewName);
    breakScreen->Hide();
    rewardButton->StopTweens();
}

void AdsUI::OnTap() {
    // Taps count only once the hint is up, so one meant for the running game does not skip the
    // offer.
    if (adStarting || !tapHint->IsShown()) return;
    const int reward = useRewardedInterstitials ? Offered(*interstitialRewardLabel) : 0;
    FadeOutThen([this, reward] {
        CloseBreakScreen();
        callbackForInterstitial(reward);
    });
}

void AdsUI::OnRewardButton() {
    if (adStarting) return;
    const int reward = Offered(*rewardButton->Require<Label>("Value"));
    // Unlike after a tap, the break screen stays open beneath the black until the advert is over.
    // A failed advert pays 0 but still calls back, or the break would not end.
    FadeOutThen([this, reward] {
        AdsHandler::Instance->UseRewarded("lunchBreakRewarded", this,
                                          [this, reward](bool success) { OnRewardedOver(success ? reward : 0); });
    });
}

void AdsUI::OnRewardedOver(int reward) {
    CloseBreakScreen();
    // The callback is copied into the binding together with the reward, so a later DoCountdown
    // that replaces the member does not affect it.
    TransitionUI::Instance->FadeIn(kFadeSeconds).OnKill(this, std::bind_front(callbackForInterstitialRV, reward));
}

void AdsUI::FadeOutThen(std::function<void()> next) {
    adStarting = true;
    // The game stays frozen until `next` runs, so it runs even if another fade cuts this one short.
    TransitionUI::Instance->FadeOut(kFadeSeconds).OnKill(this, std::move(next));
}

}  // namespace sh
