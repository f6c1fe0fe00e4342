/*
 * Forwards facade calls to the PublisherServices system, if there is one and the included-services
 * asset does not switch that service off. Operations go through Reach, which applies both tests,
 * and an empty result turns the call into one that does nothing. In the other direction, Setup
 * subscribes the Facade system to the services' reports, which it passes on through its own
 * signals or to a stored callback. Setup has to come first, as it loads the switches and makes
 * those subscriptions.
 */
#include "game/ads/kvp_kit.h"

#include <set>

#include "engine/content/asset.h"
#include "engine/core/log.h"

namespace sh {
namespace {

/// Which of the publisher's services this build uses.
class IncludedServices : public DataAsset {
public:
    bool banners = true;
    bool interstitials = true;
    bool rvs = true;
    bool analytics = true;
    bool privacySettings = true;
    bool rateUs = true;

    void Describe(Fields& fields) override {
        fields.Optional("banners", banners).Optional("interstitials", interstitials).Optional("rvs", rvs);
        fields.Optional("analytics", analytics).Optional("privacySettings", privacySettings).Optional("rateUs", rateUs);
    }
};
SH_DATA_ASSET(IncludedServices);

/// One class of the facade and the switch that includes it.
struct Service {
    std::string_view name;
    // Null for a service that cannot be switched off, as with kCore and kProgression.
    bool IncludedServices::* included = nullptr;
};

constexpr Service kCore{"KvpCore"};
constexpr Service kBanners{"KvpBanners", &IncludedServices::banners};
constexpr Service kInterstitials{"KvpInterstitials", &IncludedServices::interstitials};
constexpr Service kRewardedAds{"KvpRewardedAds", &IncludedServices::rvs};
constexpr Service kAnalytics{"KvpAnalytics", &IncludedServices::analytics};
constexpr Service kProgression{"KvpGameProgression"};
constexpr Service kPrivacySettings{"KvpPrivacySettings", &IncludedServices::privacySettings};
constexpr Service kRateUs{"KvpRateUs", &IncludedServices::rateUs};

/// What the facade remembers for the length of a run.
class Facade : public System {
public:
    struct Adverts {
        Signal<bool> readyEvent;
        // Callback of the advert on show, one per kind. It is emptied when the advert closes, so
        // it runs at most once.
        std::function<void(bool)> onClosed;
    };

    // Belongs to the facade, not the services, so a listener can subscribe before Setup and needs
    // no services to be there.
    Signal<int> bannerStatus;
    std::function<void()> onPrivacySettingsClosed;

    Adverts& Of(AdvertKind kind) { return kind == AdvertKind::Rewarded ? rewarded : interstitials; }

    void Setup() {
        // Marked as done before anything else, so a second call cannot subscribe twice and double
        // each report. It also rules out a later attempt: the services must be there by the first
        // call.
        if (std::exchange(initialized, true)) {
            return Log::Warning("KvpCore::Setup:: was called already in this lifecycle.");
        }
        Log::Info("KvpCore::Setup");
        includedServices = Assets::Find<IncludedServices>("kvpIncludedServices");
        if (!includedServices) includedServices = Assets::Find<IncludedServices>("kvpIncludedServices_gp");
        if (const auto services = Reach(kCore)) {
            // Subscribes before Start, so that no report prompted by starting is missed.
            Listen(*services);
            services->Start();
        }
    }

    /// Empty when the service is not to be had.
    Ref<PublisherServices> Reach(const Service& service) {
        // Comes before the search, so a service that is switched off is not logged as missing. The
        // unary star binds tighter than .* does, so this reads the asset's field that included
        // points to: for kBanners with banners false, the result is empty.
        if (includedServices && service.included && !(*includedServices.*service.included)) return {};
        const Ref<PublisherServices> services = FindSystem<PublisherServices>();
        // insert reports true only for a name that is new, so repeated readiness checks log the
        // error once per service.
        if (!services && reportedMissing.insert(service.name).second) {
            Log::Error("{}::Impl: failed to create native impl", service.name);
        }
        return services;
    }

private:
    void Listen(PublisherServices& services) {
        services.onBannerStatus.Add(this, [this](int height) { bannerStatus.Emit(height); });
        services.onAdvertLoaded.Add(this, [this](AdvertKind kind, bool loaded) { Of(kind).readyEvent.Emit(loaded); });
        services.onAdvertClosed.Add(this, [this](AdvertKind kind, bool shouldReward) {
            // Takes the callback out before running it, so a callback that shows another advert
            // can store its own without losing it.
            if (const auto pending = std::exchange(Of(kind).onClosed, {})) pending(shouldReward);
        });
        services.onPrivacySettingsClosed.Add(this, [this] {
            if (const auto pending = std::exchange(onPrivacySettingsClosed, {})) pending();
        });
    }

    Adverts interstitials;
    Adverts rewarded;
    Ref<IncludedServices> includedServices;
    // Holds views, not copies, so names must outlive the facade, as the literals in the constants
    // above do.
    std::set<std::string_view> reportedMissing;
    bool initialized = false;
};

Ref<PublisherServices> Reach(const Service& service) {
    return Use<Facade>().Reach(service);
}

bool SetBannerShown(bool shown) {
    const auto services = Reach(kBanners);
    if (services) services->SetBannerShown(shown);
    return bool(services);
}

bool IsAdvertReady(const Service& service, AdvertKind kind) {
    const auto services = Reach(service);
    return services && services->IsAdvertReady(kind);
}

// Has three outcomes. Without services it returns false and onClosed never runs; on a refusal
// onClosed hears false before the return; once accepted, onClosed waits in the facade for the
// closing report.
bool ShowAdvert(const Service& service, AdvertKind kind, std::string_view location,
                std::function<void(bool)> onClosed) {
    const auto services = Reach(service);
    if (!services) return false;
    if (!services->ShowAdvert(kind, location)) {
        if (onClosed) onClosed(false);
        return false;
    }
    // Stored only after acceptance, so a refused request leaves the callback of an advert still on
    // show in place. This relies on onAdvertClosed never arriving from inside ShowAdvert.
    Use<Facade>().Of(kind).onClosed = std::move(onClosed);
    return true;
}

}  // namespace

void KvpCore::Setup() {
    Use<Facade>().Setup();
}

bool KvpCore::IsConnectedToTheInternet() {
    const auto services = Reach(kCore);
    return services && services->IsOnline();
}

bool KvpBanners::Show() {
    return SetBannerShown(true);
}

bool KvpBanners::Hide() {
    return SetBannerShown(false);
}

int KvpBanners::GetAdHeight() {
    const auto services = Reach(kBanners);
    return services ? services->BannerHeight() : 0;
}

Signal<int>& KvpBanners::OnStatusChangeEvent() {
    return Use<Facade>().bannerStatus;
}

bool KvpInterstitials::IsReady() {
    return IsAdvertReady(kInterstitials, AdvertKind::Interstitial);
}

Signal<bool>& KvpInterstitials::ReadyEvent() {
    return Use<Facade>().Of(AdvertKind::Interstitial).readyEvent;
}

bool KvpInterstitials::Show(std::string_view location, std::function<void()> onContinue) {
    return ShowAdvert(kInterstitials, AdvertKind::Interstitial, location, [onContinue](bool) {
        if (onContinue) onContinue();
    });
}

bool KvpRewardedAds::IsReady() {
    return IsAdvertReady(kRewardedAds, AdvertKind::Rewarded);
}

Signal<bool>& KvpRewardedAds::ReadyEvent() {
    return Use<Facade>().Of(AdvertKind::Rewarded).readyEvent;
}

bool KvpRewardedAds::Show(std::string_view location, std::function<void(bool)> onResult) {
    return ShowAdvert(kRewardedAds, AdvertKind::Rewarded, location, std::move(onResult));
}

void KvpAnalytics::LogEvent(std::string_view eventName, const EventParameters& eventParams) {
    if (const auto services = Reach(kAnalytics)) services->LogEvent(eventName, eventParams);
}

void KvpGameProgression::MissionStarted(int missionID, const EventParameters& additionalParams) {
    if (const auto services = Reach(kProgression)) services->MissionStarted(missionID, additionalParams);
}

void KvpGameProgression::MissionComplete(const EventParameters& additionalParams) {
    if (const auto services = Reach(kProgression)) services->MissionComplete(additionalParams);
}

ConsentType KvpPrivacySettings::CustomConsentGetConsent() {
    const auto services = Reach(kPrivacySettings);
    return services ? services->Consent() : ConsentType::UNKNOWN;
}

void KvpPrivacySettings::ShowPrivacySettings(std::function<void()> onClosed) {
    const auto services = Reach(kPrivacySettings);
    if (!services) return;
    // Stored before the call, since this request cannot be refused. An empty onClosed also
    // replaces one still waiting.
    Use<Facade>().onPrivacySettingsClosed = std::move(onClosed);
    services->ShowPrivacySettings();
}

void KvpRateUs::Popup() {
    const auto services = Reach(kRateUs);
    if (services && services->IsRatingDue()) services->ShowRatingPrompt();
}

void KvpRateUs::Button() {
    if (const auto services = Reach(kRateUs)) services->ShowRatingPrompt();
}

}  // namespace sh
