/*
 * Runs rewarded adverts and interstitial breaks, and holds breaks back around tutorial events,
 * rewarded adverts and blocking focuses. A break goes from the countdown to OnBreakChosen, then
 * through the subclass's ContinueBreak to PlayInterstitial or FinishBreak. The global time scale
 * is shared by all of this: the countdown sets it to 0, so each way out of a break has to bring it
 * back to 1. Tutorial events and focus changes stop and restart the pacing routine, while Hub
 * events keep track of rewarded adverts.
 */
#include "game/ads/advert_pacing.h"

#include "game/ads/ads_ui.h"
#include "game/ads/kvp_kit.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/session/game_handler.h"
#include "game/screens/hud/money_spawner_ui.h"

namespace sh {
namespace {

constexpr int kRewardCoins = 20;
constexpr float kBreakPoll = 0.5f;

void Tell(const Ref<const Tracked>& listener, const AdvertPacing::RewardCallback& callback, bool success) {
    // A fault in the caller's reward must not keep the game from going on.
    if (listener && callback) Guard("advert reward", [&] { callback(success); });
}

}  // namespace

void AdvertPacing::Describe(Fields& fields) {
    fields.Optional("afterTutorialEventInterstitialMinimumDelay", afterTutorialEventInterstitialMinimumDelay)
        .Optional("afterBlockingFocusInterstitialMinimumDelay", afterBlockingFocusInterstitialMinimumDelay);
}

bool AdvertPacing::AreForcedAdsOn() {
    return DataHandler::Instance->GetBool(DataType::ForcedAds);
}

void AdvertPacing::SwitchBanner(bool state) {
    DataHandler::Instance->SetData(DataType::BannerAds, state);
}

void AdvertPacing::UseRewarded(std::string_view location, Ref<const Tracked> listener, RewardCallback callback) {
    const int tickets = DataHandler::Instance->GetInt(DataType::AdsTickets);
    if (tickets <= 0) return ShowRewarded(location, listener, std::move(callback));
    // Announces the new balance, not the change: with 3 tickets it emits 2. No RewardedStart or
    // RewardedEnd goes out on this path.
    Hub::emit<HubEvent::AdsTicketsChange>(tickets - 1);
    Tell(listener, callback, true);
    Time::SetScale(1);
}

void AdvertPacing::ShowRewarded(std::string_view location, Ref<const Tracked> listener, RewardCallback callback) {
    const bool bridged = bool(PemvarHandler::Instance);
    // Show calls nothing back when the services cannot be reached, so readiness is checked before
    // RewardedStart; otherwise RewardedEnd would not follow and onRewarded would stay set.
    if (bridged && !KvpRewardedAds::IsReady()) {
        Log::Warning("Rewarded not ready when clicked");
        return Tell(listener, callback, false);
    }
    // May run after the scene has gone, so only the flag depends on self; the time scale and
    // RewardedEnd are global and are dealt with either way.
    const auto finish = [self = Ref(this), listener, callback](bool success) {
        Time::SetScale(1);
        if (self) self->showingRewarded = false;
        Tell(listener, callback, success);
        Hub::emit<HubEvent::RewardedEnd>(success);
    };
    // Set before Show, because a refused advert calls finish from inside it; set afterwards, the
    // flag would stay true.
    showingRewarded = true;
    Hub::emit<HubEvent::RewardedStart>();
    if (!bridged) return finish(true);
    // A phone may end the game while an advert covers it.
    GameHandler::SaveData();
    KvpRewardedAds::Show(location, finish);
}

void AdvertPacing::ShowInterstitial(std::function<void()> callback) {
    // Later steps call this without a check, and calling an empty std::function throws.
    if (!callback) callback = [] {};
    if (!AreForcedAdsOn()) return callback();
    const auto chosen = [this, callback](BreakKind kind) {
        return [this, callback, kind](int reward) { OnBreakChosen({kind, reward, callback}); };
    };
    AdsUI::Instance->DoCountdown([] { Time::SetScale(0); }, chosen(BreakKind::Plain), chosen(BreakKind::TappedThrough),
                                 chosen(BreakKind::Rewarded));
}

void AdvertPacing::OnBreakChosen(const Break& taken) {
    // A rewarded choice goes on in any case. Plain or TappedThrough during a rewarded advert or
    // blocking focus is cancelled: the game resumes, with no advert and no reward paid.
    if (taken.kind == BreakKind::Rewarded || !(onRewarded || onBlockingFocus)) return ContinueBreak(taken);
    Time::SetScale(1);
    taken.callback();
    Hub::emit<HubEvent::InterstitialCancelled>();
}

Routine AdvertPacing::TakeBreak() {
    // Pacing can be restarted under an open menu, where one break after another would only be cancelled.
    while (onBlockingFocus) co_await Seconds(kBreakPoll);
    // Set before ShowInterstitial, which runs the callback at once when forced adverts are off;
    // set afterwards, it would stay true and the loop below would not end.
    showingInterstitial = true;
    ShowInterstitial([this] { showingInterstitial = false; });
    do {
        co_await Seconds(kBreakPoll);
    } while (showingInterstitial);
}

void AdvertPacing::PlayInterstitial(const Break& taken) {
    Hub::emit<HubEvent::InterstitialStart>();
    // Services that are switched off never call back, so an advert that cannot be shown is not asked for.
    if (!PemvarHandler::Instance || !KvpInterstitials::IsReady()) return FinishBreak(taken);
    GameHandler::SaveData();
    const std::string_view placement =
        taken.kind == BreakKind::Plain ? "defaultInterstitial" : "lunchBreakInterstitial";
    KvpInterstitials::Show(placement, [self = Ref(this), taken] {
        // The time scale outlives a scene that went while the advert was on.
        if (!self) return Time::SetScale(1);
        Break shown = taken;
        shown.afterAdvert = true;
        self->FinishBreak(shown);
    });
}

void AdvertPacing::Resume(const Break& taken) {
    Time::SetScale(1);
    if (taken.reward > 0) MoneySpawnerUI::Instance->SpawnMoney(kRewardCoins, taken.reward);
}

void AdvertPacing::StopHandling() {
    pacing.Stop();
    if (AdsUI::Instance) AdsUI::Instance->Interrupt();
    showingInterstitial = false;
    if (Time::Scale() == 0) {
        Log::Warning("TimeScale was 0 when stopping adhandling, restoring to 1");
        Time::SetScale(1);
    }
}

void AdvertPacing::OnDestroy() {
    // The time scale outlives the scene.
    if (showingInterstitial) Time::SetScale(1);
}

void AdvertPacing::WatchForInterruptions() {
    Hub::on<HubEvent::TutorialEvent>(this, [this] {
        StopHandling();
        StartHandling(DelayAfterInterruption(afterTutorialEventInterstitialMinimumDelay));
    });
    Hub::on<HubEvent::RewardedStart>(this, [this] { onRewarded = true; });
    Hub::on<HubEvent::RewardedEnd>(this, [this] { onRewarded = false; });
    FocusHandler::Instance->OnFocusChanged.Add(this, &AdvertPacing::OnFocusChanged);
}

// Each change to a blocking focus stops the pacing, but only the first free change after one
// restarts it. For blocked, free, free the steps are stop, start with a minimum of 3 by default,
// nothing; without the exchange, the last change would restart the delay.
void AdvertPacing::OnFocusChanged() {
    if (FocusHandler::Instance->ShouldBlockInterstitials()) {
        onBlockingFocus = true;
        StopHandling();
    } else if (std::exchange(onBlockingFocus, false)) {
        StartHandling(DelayAfterInterruption(afterBlockingFocusInterstitialMinimumDelay));
    }
}

void AdvertPacing::EmitMark() {
    Hub::emit<HubEvent::MarkBeforeInterstitial>(markCount++);
}

}  // namespace sh
