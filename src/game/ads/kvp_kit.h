#pragma once

#include <functional>
#include <string_view>

#include "game/ads/publisher_services.h"

// The facade of the publisher's services. Where the app provides none, or the included-services asset switches one off,
// its operations do nothing, call nothing back and answer false, 0 or `UNKNOWN`.
namespace sh::inline Quorvel::inline KvpKit {

namespace KvpCore {
/// Starts the services. Call it once in a run, before anything else here.
void Setup();
bool IsConnectedToTheInternet();
}  // namespace KvpCore

namespace KvpBanners {
bool Show();
bool Hide();
/// In pixels.
int GetAdHeight();
Signal<int>& OnStatusChangeEvent();
}  // namespace KvpBanners

namespace KvpInterstitials {
bool IsReady();
Signal<bool>& ReadyEvent();
/// `onContinue` runs when the advert closes, or at once when it is refused. True when it is showing.
bool Show(std::string_view location, std::function<void()> onContinue);
}  // namespace KvpInterstitials

namespace KvpRewardedAds {
bool IsReady();
Signal<bool>& ReadyEvent();
/// `onResult` hears whether the reward was earned when the advert closes, or false at once when it is refused.
bool Show(std::string_view location, std::function<void(bool)> onResult);
}  // namespace KvpRewardedAds

namespace KvpAnalytics {
void LogEvent(std::string_view eventName, const EventParameters& eventParams);
}

namespace KvpGameProgression {
void MissionStarted(int missionID, const EventParameters& additionalParams);
void MissionComplete(const EventParameters& additionalParams);
}  // namespace KvpGameProgression

namespace KvpPrivacySettings {
using sh::ConsentType;
ConsentType CustomConsentGetConsent();
void ShowPrivacySettings(std::function<void()> onClosed = {});
}  // namespace KvpPrivacySettings

namespace KvpRateUs {
/// Asks for a rating if the services think it time.
void Popup();
/// Asks in any case.
void Button();
}  // namespace KvpRateUs

}  // namespace sh::inline Quorvel::inline KvpKit
