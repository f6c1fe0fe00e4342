#pragma once

#include <optional>
#include <string>

#include "game/ads/advert_pacing.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/saving/timer.h"

namespace sh {

/// Where the game asks for adverts. It paces interstitials on a timer that outlives scenes and restarts, and sends a
/// mark some time after each. Under `useOldAdsLogic` it leaves everything to `AdsHandlerV0`.
class AdsHandler : public SingletonMonoBehavior<AdsHandler, AdvertPacing> {
public:
    std::string saveDataId = "AdsHandler";
    float interstitialPollIntervall = 5;
    bool runTimersDuringPause = false;
    int firstInterstitialTime = 120;
    int firstInterstitialTimeInFirstAppLaunch = 120;
    float markTimeAfterInterstitial = 80;
    float afterPromotionInterstitialMinimumDelay = 25;
    float minimumDelayAfterRestaurantEntered = 20;
    int customInterstitialIntervall = 90;  ///< Also the least time from a rewarded advert to an interstitial.

    void Describe(Fields& fields) override;

    void UseRewarded(std::string_view location, Ref<const Tracked> listener, RewardCallback callback) override;
    void StartHandling(float minimumWait) override;
    void SwitchForcedAds(bool state) override;

private:
    struct SavedData {
        int lastTotalSession = 0;
        int nextInterstitialTime = 0;  ///< In seconds of `interstitialTimer`.

        void Describe(Fields& fields) {
            fields.Optional("lastTotalSession", lastTotalSession)
                .Optional("nextInterstitialTime", nextInterstitialTime);
        }
    };

    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void ContinueBreak(const Break& taken) override;
    void FinishBreak(const Break& taken) override;

    std::string SaveKey() const;
    void SaveData();
    void BeginPacing();
    void RestartTimer(int nextInterstitialTime);
    void OnRewardedEnd();
    void OnLevelUpEnd();
    void RestartInNewSession();
    Routine HandleInterstitials(float minimumWait);
    Routine SendMark();
    Routine HandleAdfreeMarks();

    SavedData savedData;
    std::optional<Timer> interstitialTimer;  ///< Empty until the first frame, and under the old pacing.
    bool justPromoted = false;
};

}  // namespace sh
