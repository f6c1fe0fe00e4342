/*
 * One routine takes a second at a time off `timeUntilNextInterstitial`, while another waits for it
 * to fall, first to the mark's window and then to 0, where it takes a break if forced ads are on
 * and an interstitial is ready. StartHandling and ContinueBreak set the count anew and so put off
 * the next break. A rewarded advert stops the waiting routine, and its end starts it again.
 */
#include "game/ads/ads_handler_v0.h"

#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"

namespace sh {
SH_COMPONENT(AdsHandlerV0);

namespace {

constexpr float kCountdownPoll = 0.5f;
constexpr float kRetryDelay = 20;
/// The width of the mark's window, as a share of `markTimeBeforeInterstitial`.
constexpr float kMarkVariance = 0.3f;
constexpr float kIntervalSpread = 0.1f;

}  // namespace

void AdsHandlerV0::Describe(Fields& fields) {
    AdvertPacing::Describe(fields);
    fields.Optional("firstInterstitialDelay", firstInterstitialDelay)
        .Optional("nextInterstitialDelay", nextInterstitialDelay)
        .Optional("afterRewardedInterstitialExtraDelay", afterRewardedInterstitialExtraDelay)
        .Optional("markTimeBeforeInterstitial", markTimeBeforeInterstitial);
}

void AdsHandlerV0::OnStart() {
    if (!DataHandler::Settings().useOldAdsLogic) return;
    StartHandling(firstInterstitialDelay);
    Run(CountDown());
    WatchForInterruptions();
    Hub::on<HubEvent::RewardedStart>(this, [this] { StopHandling(); });
    // The extra delay is added to what is left: 40 seconds become 65 with the default of 25.
    Hub::on<HubEvent::RewardedEnd>(
        this, [this] { StartHandling(timeUntilNextInterstitial + afterRewardedInterstitialExtraDelay); });
    Hub::on<HubEvent::InterstitialReady>(this, [this] { interstitialReady = true; });
    // The event may have come before this component listened, so the bridge is asked once as well.
    interstitialReady = PemvarHandler::Instance && PemvarHandler::Instance->IsInterstitialReady();
}

void AdsHandlerV0::SwitchForcedAds(bool state) {
    const bool wasOn = AreForcedAdsOn();
    DataHandler::Instance->SetData(DataType::ForcedAds, state);
    if (!state) return StopHandling();
    if (!wasOn) StartHandling(firstInterstitialDelay);
}

void AdsHandlerV0::SwitchBanner(bool state) {
    // Compared before the base class is told of the new state, so that the bridge hears of real
    // changes only.
    const bool changes = DataHandler::Instance->GetBool(DataType::BannerAds) != state;
    AdvertPacing::SwitchBanner(state);
    if (changes && PemvarHandler::Instance) PemvarHandler::Instance->SetBanner(state);
}

void AdsHandlerV0::StartHandling(float delay) {
    pacing.Stop();
    timeUntilNextInterstitial = delay;
    // The routine runs even with forced ads off; it checks them when the count is down.
    pacing = Run(HandleInterstitials());
}

float AdsHandlerV0::DelayAfterInterruption(float minimum) const {
    // An interruption can lengthen the wait but not shorten it: for a minimum of 20, 60 seconds
    // left stay 60 and 5 become 20.
    return std::max(minimum, timeUntilNextInterstitial);
}

Routine AdsHandlerV0::CountDown() {
    while (true) {
        co_await Seconds(1);
        if (timeUntilNextInterstitial > 0) --timeUntilNextInterstitial;
    }
}

Routine AdsHandlerV0::WaitUntilLeft(float seconds) {
    while (timeUntilNextInterstitial > seconds) co_await Seconds(kCountdownPoll);
}

Routine AdsHandlerV0::HandleInterstitials() {
    const float variance = kMarkVariance * markTimeBeforeInterstitial;
    while (true) {
        co_await WaitUntilLeft(markTimeBeforeInterstitial - variance / 2);
        // `markSent` outlives retries and restarts of the routine and is cleared just before a
        // break, so each break gets one mark at most.
        if (!std::exchange(markSent, true)) ScheduleMark(variance);
        co_await WaitUntilLeft(0);
        if (!AreForcedAdsOn()) {
            co_await Seconds(kRetryDelay);
        } else if (!PemvarHandler::Instance || interstitialReady) {
            Log::Info("ShowInterstitial");
            markSent = false;
            co_await TakeBreak();
        } else {
            Log::Info("Interstitial not ready");
            co_await Seconds(kRetryDelay);
        }
    }
}

void AdsHandlerV0::ScheduleMark(float latestDelay) {
    After(Random::Range(0.0f, latestDelay), [this] {
        Log::Info("MarkBeforeInterstitial: {}", markCount);
        EmitMark();
    });
}

void AdsHandlerV0::ContinueBreak(const Break& taken) {
    // A delay of 150 gives 135 to 165 seconds.
    timeUntilNextInterstitial = nextInterstitialDelay * (1 + Random::Range(-kIntervalSpread, kIntervalSpread));
    if (taken.kind == BreakKind::Rewarded || !PemvarHandler::Instance) return FinishBreak(taken);
    // Cleared before playing, so that an InterstitialReady arriving meanwhile is not lost. The
    // rewarded path leaves it set, as it uses up no interstitial.
    interstitialReady = false;
    PlayInterstitial(taken);
}

void AdsHandlerV0::FinishBreak(const Break& taken) {
    Resume(taken);
    taken.callback();
    Hub::emit<HubEvent::InterstitialEnd>();
}

}  // namespace sh
