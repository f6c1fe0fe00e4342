/*
 * Sets up the publisher's services, relays their reports to the game, and sends them missions and
 * analytics events. OnCreate and OnStart do this work only in the instance in charge, on a phone
 * or with useAlways set. Banner height and interstitial readiness go to the Hub, while rewarded
 * readiness goes to listeners on this component. Mission numbers come from the saved global level
 * together with betweenMissions, so that flag has to be right before a report is sent.
 */
#include "game/ads/pemvar_handler.h"

#include "game/ads/kvp_kit.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"

namespace sh {
SH_COMPONENT(PemvarHandler);

namespace {

#if defined(__ANDROID__) || defined(__IPHONE_OS_VERSION_MIN_REQUIRED)
constexpr bool kOnPhone = true;
#else
constexpr bool kOnPhone = false;
#endif

constexpr float kFirstMissionDelay = 0.5f;

/// A failure in the publisher's code must not break off the level-up that reports to it.
void ReportProgression(const std::function<void()>& report) {
    try {
        report();
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

}  // namespace

void PemvarHandler::OnCreate() {
    PersistingSingletonMonoBehavior::OnCreate();
    if (!IsInCharge()) return;
    // Subscribed before Setup, which starts the services and may bring the first reports.
    KvpBanners::OnStatusChangeEvent().Add(this, [](int height) { Hub::emit<HubEvent::BannerHeightChanged>(height); });
    KvpInterstitials::ReadyEvent().Add(this, [](bool ready) {
        if (ready) Hub::emit<HubEvent::InterstitialReady>();
    });
    KvpCore::Setup();
}

void PemvarHandler::OnStart() {
    if (!IsInCharge()) return;
    if (DataHandler::Instance->GetBool(DataType::BannerAds)) SetBanner(true);
    After(kFirstMissionDelay, [this] { SendMissionStarted(); });
    // Gives listeners already added a first value. Anyone who adds a listener after this has to
    // ask IsRewardedReady for the current state.
    HandleRewardedStatus(IsRewardedReady());
    KvpRewardedAds::ReadyEvent().Add(this, &PemvarHandler::HandleRewardedStatus);
}

void PemvarHandler::OnDisable() {
    KvpRewardedAds::ReadyEvent().Remove(this, &PemvarHandler::HandleRewardedStatus);
}

bool PemvarHandler::CanUse() const {
    return useAlways || kOnPhone;
}

bool PemvarHandler::IsConnectedToInternet() const {
    return KvpCore::IsConnectedToTheInternet();
}

bool PemvarHandler::IsRewardedReady() const {
    return KvpRewardedAds::IsReady();
}

bool PemvarHandler::IsInterstitialReady() const {
    return KvpInterstitials::IsReady();
}

void PemvarHandler::AddRewardedReadyListener(Tracked* listener, std::function<void(bool)> callback) {
    onRewardedReady.Add(listener, std::move(callback));
}

void PemvarHandler::ShowRewarded(std::string_view location, std::function<void(bool)> callback) {
    // The answer is dropped, and callback never runs if the services cannot be reached, so ask
    // IsRewardedReady first.
    KvpRewardedAds::Show(location, std::move(callback));
}

void PemvarHandler::ShowInterstitials(std::string_view location, std::function<void()> callback) {
    KvpInterstitials::Show(location, std::move(callback));
}

int PemvarHandler::GetBannerHeight() const {
    return KvpBanners::GetAdHeight();
}

void PemvarHandler::SetBanner(bool state) {
    if (state) {
        KvpBanners::Show();
    } else {
        KvpBanners::Hide();
    }
}

void PemvarHandler::ShowRateUsPopup() {
    KvpRateUs::Popup();
}

void PemvarHandler::ShowRateUsOnButtonClick() {
    KvpRateUs::Button();
}

bool PemvarHandler::ShouldShowPrivacySettings() const {
    const ConsentType consent = KvpPrivacySettings::CustomConsentGetConsent();
    // UNKNOWN is also the answer without services, so this is false then, as it is for UA and NE.
    return consent == ConsentType::NPA || consent == ConsentType::PA;
}

void PemvarHandler::ShowPrivacySettings() {
    KvpPrivacySettings::ShowPrivacySettings();
}

int PemvarHandler::GetPemvarLevel() const {
    // With a saved level of 4 this gives 5 during a mission and 4 between missions.
    return DataHandler::Instance->GetInt(DataType::GlobalLevel) + (betweenMissions ? 0 : 1);
}

EventParameters PemvarHandler::GetParametersWithMissionID() const {
    return {{"missionID", GetPemvarLevel()}};
}

void PemvarHandler::SendBuyEvent(std::string_view id) {
    DataHandler& data = *DataHandler::Instance;
    SendCustomEvent("upgradePurchased",
                    {{"upgradeType", fmt::format("{}-{}", data.GetString(DataType::LastOpenedScene), id)},
                     {"totalEarning", data.GetLong(DataType::TotalMoneyCollected)},
                     {"totalEarningWithExp", data.GetLong(DataType::TotalMoneyCollectedWithExp)}});
}

void PemvarHandler::SendCustomEvent(std::string_view eventName, EventParameters paramsDict) {
    EventParameters parameters = GetParametersWithMissionID();
    // merge moves over only keys that are not there yet, so a missionID passed in by the caller
    // loses to the one set here. It takes entries out of paramsDict, which is the method's own
    // copy.
    parameters.merge(paramsDict);
    KvpAnalytics::LogEvent(eventName, parameters);
}

void PemvarHandler::MissionStarted() {
    // Cleared first, because GetPemvarLevel reads it for the number being sent.
    betweenMissions = false;
    SendMissionStarted();
}

void PemvarHandler::MissionComplete() {
    betweenMissions = true;
    ReportProgression([this] { KvpGameProgression::MissionComplete(GetParameters()); });
}

void PemvarHandler::GlobalLevelUp() {
    // Each report has its own guard, so a failure caught here does not hold back MissionStarted.
    // betweenMissions is left as it is.
    ReportProgression([this] { KvpGameProgression::MissionComplete(GetParameters()); });
    SendMissionStarted();
}

void PemvarHandler::SendMissionStarted() {
    ReportProgression([this] { KvpGameProgression::MissionStarted(GetPemvarLevel(), GetParameters()); });
}

}  // namespace sh
