#pragma once

#include "engine/content/asset.h"
#include "game/ads/publisher_services.h"

namespace sh {

/// How the desktop stand-ins for a phone's services behave. Times are real seconds.
class DesktopSettings : public DataAsset {
public:
    float advertSeconds = 3;
    float firstLoadSeconds = 1;
    float rewardedReloadSeconds = 5;
    float interstitialReloadSeconds = 180;
    float bannerHeight = 44;  ///< In panel units.
    bool online = true;
    ConsentType consent = ConsentType::NPA;  ///< Until the player chooses.
    int eventLogBytes = 262144;
    bool notificationsPermitted = true;  ///< Whether the permission is there before the game asks for it.

    void Describe(Fields& fields) override;

    /// The ones in the game's content.
    static const DesktopSettings& Get();
};

}  // namespace sh
