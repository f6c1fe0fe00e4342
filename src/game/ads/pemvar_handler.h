#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/ads/event_parameters.h"
#include "game/foundation/core/singleton.h"

namespace sh {

/// The game's bridge to the publisher's services: it sets them up, relays their reports and builds analytics events.
/// A scene may run without it, so callers first ask whether `Instance` is there.
class PemvarHandler : public PersistingSingletonMonoBehavior<PemvarHandler> {
public:
    bool useAlways = false;  ///< Use the services on every platform, not on phones alone.

    void Describe(Fields& fields) override { fields.Optional("useAlways", useAlways); }

    bool CanUse() const;
    bool IsConnectedToInternet() const;

    bool IsRewardedReady() const;
    bool IsInterstitialReady() const;
    /// Tells `callback` of every change in rewarded readiness for as long as `listener` lives.
    void AddRewardedReadyListener(Tracked* listener, std::function<void(bool)> callback);
    void ShowRewarded(std::string_view location, std::function<void(bool)> callback);
    void ShowInterstitials(std::string_view location, std::function<void()> callback);
    /// In pixels.
    int GetBannerHeight() const;
    void SetBanner(bool state);

    void ShowRateUsPopup();
    void ShowRateUsOnButtonClick();
    bool ShouldShowPrivacySettings() const;
    void ShowPrivacySettings();

    /// The publisher counts levels over all restaurants as missions; this is the number of the current one.
    int GetPemvarLevel() const;
    EventParameters GetParameters() const { return {}; }
    EventParameters GetParametersWithMissionID() const;
    void SendBuyEvent(std::string_view id);
    void SendCustomEvent(std::string_view eventName, EventParameters paramsDict = {});

    void MissionStarted();
    void MissionComplete();
    /// Reports the first visit to a further restaurant.
    void GlobalLevelUp();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    bool IsInCharge() const { return Instance == this && CanUse(); }
    void HandleRewardedStatus(bool ready) { onRewardedReady.Emit(ready); }
    void SendMissionStarted();

    Signal<bool> onRewardedReady;
    bool betweenMissions = false;
};

}  // namespace sh
