#pragma once

#include <string_view>

#include "engine/core/signal.h"
#include "engine/scene/system.h"
#include "game/ads/event_parameters.h"

namespace sh {

enum class AdvertKind { Interstitial, Rewarded };

/// What the player has agreed to about personalised adverts.
enum class ConsentType {
    UA,   ///< Under age.
    NPA,  ///< No personalised adverts.
    PA,   ///< Personalised adverts.
    NE,   ///< Lives where nobody is asked.
    UNKNOWN,
};

/// The publisher's services on the device. The app provides it; the game reaches it only through the facade in
/// kvp_kit.h. Its reports come on the main thread, and never from inside one of these calls.
class PublisherServices : public System {
public:
    using System::System;

    Signal<int> onBannerStatus;  ///< With the banner's height in pixels.
    Signal<AdvertKind, bool> onAdvertLoaded;
    Signal<AdvertKind, bool> onAdvertClosed;  ///< With whether it has earned its reward.
    Signal<> onPrivacySettingsClosed;

    virtual void Start() = 0;
    virtual bool IsOnline() const = 0;

    virtual void SetBannerShown(bool shown) = 0;
    virtual int BannerHeight() const = 0;
    virtual bool IsAdvertReady(AdvertKind kind) const = 0;
    /// False when it refuses. Otherwise `onAdvertClosed` follows, once.
    virtual bool ShowAdvert(AdvertKind kind, std::string_view placement) = 0;

    virtual void LogEvent(std::string_view name, const EventParameters& parameters) = 0;
    virtual void MissionStarted(int missionID, const EventParameters& parameters) = 0;
    virtual void MissionComplete(const EventParameters& parameters) = 0;

    virtual ConsentType Consent() const = 0;
    virtual void ShowPrivacySettings() = 0;
    virtual bool IsRatingDue() const = 0;
    virtual void ShowRatingPrompt() = 0;
};

}  // namespace sh
