/*
 * Paces interstitials by a saved timer. A routine polls it until its elapsed seconds reach
 * `savedData.nextInterstitialTime`, then waits out a recent level-up and a missing interstitial
 * before it takes a break. FinishBreak, a rewarded advert's end and a new session all go through
 * RestartTimer, which sets the next due time. Under the old pacing OnStart returns before the
 * timer exists, and UseRewarded and SwitchForcedAds pass their calls on to AdsHandlerV0.
 */
#include "game/ads/ads_handler.h"

#include "game/ads/ads_handler_v0.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/app_session_handler.h"
#include "game/foundation/session/game_handler.h"

namespace sh {
SH_COMPONENT(AdsHandler);

namespace {

/// The advert's pacing, which neither pays nor is paid.
constexpr RecordKind kAdsRecord{"<Restaurant>AdsHandler", SaveOrder::Place::BeforeWallet};

constexpr float kDuePoll = 1;
constexpr float kMarkPoll = 0.5f;
constexpr float kMarkSpread = 0.15f;
constexpr float kAdfreeMarkInterval = 120;
constexpr float kCustomWaitWithoutBridge = 90;
/// A timer this many times past its due time belongs to an earlier period of play.
constexpr int kStaleTimerFactor = 3;

bool UsesOldPacing() {
    return DataHandler::Settings().useOldAdsLogic;
}

}  // namespace

void AdsHandler::Describe(Fields& fields) {
    AdvertPacing::Describe(fields);
    fields.Optional("saveDataId", saveDataId)
        .Optional("interstitialPollIntervall", interstitialPollIntervall)
        .Optional("runTimersDuringPause", runTimersDuringPause)
        .Optional("firstInterstitialTime", firstInterstitialTime)
        .Optional("firstInterstitialTimeInFirstAppLaunch", firstInterstitialTimeInFirstAppLaunch)
        .Optional("markTimeAfterInterstitial", markTimeAfterInterstitial)
        .Optional("afterPromotionInterstitialMinimumDelay", afterPromotionInterstitialMinimumDelay)
        .Optional("minimumDelayAfterRestaurantEntered", minimumDelayAfterRestaurantEntered)
        .Optional("customInterstitialIntervall", customInterstitialIntervall);
}

void AdsHandler::OnStart() {
    if (UsesOldPacing()) return;
    // Without a save both fields are 0, so any session count above 0 makes BeginPacing start a new
    // period.
    savedData = GameSaver::Load<SavedData>(SaveKey()).value_or(SavedData{});
    Hub::on<HubEvent::SaveData>(this, &AdsHandler::SaveData);
    // BeginPacing reads the timer, so it has to exist by then.
    interstitialTimer.emplace("adshandler-interstitial", true, kAdsRecord.place);
    BeginPacing();
    Run(HandleAdfreeMarks());
    Run(SendMark());
    WatchForInterruptions();
    Hub::on<HubEvent::RewardedEnd>(this, &AdsHandler::OnRewardedEnd);
    Hub::on<HubEvent::LevelUpEnd>(this, &AdsHandler::OnLevelUpEnd);
}

std::string AdsHandler::SaveKey() const {
    return GameHandler::RestaurantName() + saveDataId;
}

void AdsHandler::SaveData() {
    GameSaver::Store(kAdsRecord, SaveKey(), savedData);
    // Or the next scene would take the timer up as the last quit left it: stopped.
    interstitialTimer->Save();
}

void AdsHandler::BeginPacing() {
    const auto session = AppSessionHandler::Instance;
    if (!session) return RestartTimer(firstInterstitialTime);

    const int sessions = session->GetTotalSessions();
    // With a due time of 120, a timer beyond 360 seconds starts a new period even in the same
    // session, while one at 200 is carried on. The product is taken in 64 bits, so a large due
    // time cannot overflow it.
    const bool isNewPeriod =
        sessions != savedData.lastTotalSession ||
        interstitialTimer->GetElapsedSeconds() > std::int64_t{kStaleTimerFactor} * savedData.nextInterstitialTime;
    if (isNewPeriod) {
        const bool isFirstEver = session->GetTotalLaunches() == 1 && session->GetSessionAfterLaunch() == 0;
        RestartTimer(isFirstEver ? firstInterstitialTimeInFirstAppLaunch : firstInterstitialTime);
    }
    // A timer that is carried on may be overdue already. At 200 elapsed seconds and a delay of 20,
    // the first break waits until 220 instead of meeting the player on entry.
    StartHandling(isNewPeriod ? 0 : minimumDelayAfterRestaurantEntered);
    savedData.lastTotalSession = sessions;
}

// The due time counts from the reset, so the two have to change together.
void AdsHandler::RestartTimer(int nextInterstitialTime) {
    interstitialTimer->ResetAndResume();
    savedData.nextInterstitialTime = nextInterstitialTime;
}

void AdsHandler::OnPause(bool paused) {
    if (!interstitialTimer) return;
    if (!runTimersDuringPause) {
        if (paused) {
            interstitialTimer->Pause();
        } else {
            interstitialTimer->Resume();
        }
    }
    // RestartInNewSession stops the running routine and starts another, so a return from an advert
    // must not lead there.
    if (!paused && !showingInterstitial && !showingRewarded) Run(Util::EndOfFrame([this] { RestartInNewSession(); }));
    // A paused app may be ended without OnQuit, so the timer is saved here too.
    interstitialTimer->Save();
}

void AdsHandler::OnQuit() {
    if (interstitialTimer) interstitialTimer->Save();
}

void AdsHandler::RestartInNewSession() {
    const auto session = AppSessionHandler::Instance;
    if (!session || session->GetTotalSessions() == savedData.lastTotalSession) return;
    // Noting the session first makes the next return within it leave the timer and the routine
    // alone.
    savedData.lastTotalSession = session->GetTotalSessions();
    RestartTimer(firstInterstitialTime);
    StopHandling();
    StartHandling(0);
}

void AdsHandler::UseRewarded(std::string_view location, Ref<const Tracked> listener, RewardCallback callback) {
    if (UsesOldPacing()) return AdsHandlerV0::Instance->UseRewarded(location, listener, std::move(callback));
    AdvertPacing::UseRewarded(location, listener, std::move(callback));
}

void AdsHandler::SwitchForcedAds(bool state) {
    if (UsesOldPacing()) return AdsHandlerV0::Instance->SwitchForcedAds(state);
    // Read before the new state is stored, to tell a real change from a repeat. Switching on what
    // is already on leaves the running wait untouched.
    const bool wasOn = AreForcedAdsOn();
    DataHandler::Instance->SetData(DataType::ForcedAds, state);
    if (!state) return StopHandling();
    Log::Warning("Forced ads enabled");
    if (!wasOn) StartHandling(0);
}

void AdsHandler::OnRewardedEnd() {
    const int last = savedData.nextInterstitialTime;
    // The wait starts over and is never shorter than the one it replaces: with an interval of 90,
    // a due time of 120 stays 120, and one of 0 becomes 90.
    RestartTimer(std::max(customInterstitialIntervall, last));
    Log::Info("Next interstitial in {} last {}", savedData.nextInterstitialTime, last);
}

// A level-up leaves the timer as it is. It only raises a flag that the routine checks once the
// timer is due.
void AdsHandler::OnLevelUpEnd() {
    justPromoted = true;
    After(afterPromotionInterstitialMinimumDelay, [this] { justPromoted = false; });
}

void AdsHandler::StartHandling(float minimumWait) {
    // The earlier routine goes first, so that two never pace side by side. It stops even when
    // forced ads are off and no other follows.
    pacing.Stop();
    if (AreForcedAdsOn()) pacing = Run(HandleInterstitials(minimumWait));
}

Routine AdsHandler::HandleInterstitials(float minimumWait) {
    const auto elapsed = [this] { return static_cast<float>(interstitialTimer->GetElapsedSeconds()); };
    const float earliest = elapsed() + minimumWait;
    while (true) {
        // The due time is read again on each poll, so a RestartTimer during the wait takes effect
        // without a new routine.
        while (elapsed() < std::max(earliest, static_cast<float>(savedData.nextInterstitialTime))) {
            co_await Seconds(kDuePoll);
        }
        while (justPromoted) co_await Seconds(kDuePoll);
        if (const auto bridge = PemvarHandler::Instance) {
            if (!bridge->IsInterstitialReady()) {
                // By the time one is ready, a rewarded advert or a level-up may have earned the player a respite.
                co_await Seconds(interstitialPollIntervall);
                continue;
            }
        } else if (DataHandler::Settings().useCustomAdIntervals) {
            co_await Seconds(kCustomWaitWithoutBridge);
        }
        co_await TakeBreak();
    }
}

void AdsHandler::ContinueBreak(const Break& taken) {
    // The player has already chosen a rewarded advert, so no interstitial follows it.
    if (taken.kind == BreakKind::Rewarded) return FinishBreak(taken);
    PlayInterstitial(taken);
}

void AdsHandler::FinishBreak(const Break& taken) {
    // The services' interstitial after the break screen is over while the game still stands still; any other one once
    // it goes on again.
    const bool endsFirst = taken.afterAdvert && taken.kind == BreakKind::TappedThrough;
    if (endsFirst) Hub::emit<HubEvent::InterstitialEnd>();
    Resume(taken);
    // After the rewarded choice the interstitial is still loaded, and its readiness would not hold the next break back.
    const bool keepsDistance = DataHandler::Settings().useCustomAdIntervals || taken.kind == BreakKind::Rewarded;
    // A due time of 0 leaves the next break to the bridge's readiness and the routine's other
    // waits.
    RestartTimer(keepsDistance ? customInterstitialIntervall : 0);
    Run(SendMark());
    taken.callback();
    // A rewarded break does not emit the event; AdsUI lifts its own fade in that case.
    if (taken.kind != BreakKind::Rewarded && !endsFirst) Hub::emit<HubEvent::InterstitialEnd>();
}

Routine AdsHandler::SendMark() {
    // At 80 seconds and a spread of 0.15 the mark comes after 68 to 92 seconds, counted only while
    // the focus is the default one. Time spent elsewhere pushes it back.
    float remaining = markTimeAfterInterstitial * (1 + Random::Range(-kMarkSpread, kMarkSpread));
    while (remaining > 0) {
        if (FocusHandler::Instance->IsDefaultFocus()) remaining -= kMarkPoll;
        co_await Seconds(kMarkPoll);
    }
    EmitMark();
}

Routine AdsHandler::HandleAdfreeMarks() {
    while (true) {
        co_await Seconds(kAdfreeMarkInterval);
        if (!AreForcedAdsOn()) Run(SendMark());
    }
}

}  // namespace sh
