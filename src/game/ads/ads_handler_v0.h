#pragma once

#include "game/ads/advert_pacing.h"
#include "game/foundation/core/singleton.h"

namespace sh {

/// The pacing that `useOldAdsLogic` selects: a countdown in game time that each scene starts afresh, with a mark
/// shortly before each interstitial.
class AdsHandlerV0 : public SingletonMonoBehavior<AdsHandlerV0, AdvertPacing> {
public:
    float firstInterstitialDelay = 120;
    float nextInterstitialDelay = 150;
    float afterRewardedInterstitialExtraDelay = 25;
    float markTimeBeforeInterstitial = 30;

    void Describe(Fields& fields) override;

    void StartHandling(float delay) override;
    void SwitchForcedAds(bool state) override;
    void SwitchBanner(bool state) override;

private:
    void OnStart() override;
    float DelayAfterInterruption(float minimum) const override;
    void ContinueBreak(const Break& taken) override;
    void FinishBreak(const Break& taken) override;

    Routine CountDown();
    Routine WaitUntilLeft(float seconds);
    Routine HandleInterstitials();
    void ScheduleMark(float latestDelay);

    float timeUntilNextInterstitial = 0;
    bool markSent = false;
    bool interstitialReady = false;
};

}  // namespace sh
