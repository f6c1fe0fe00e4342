#include "app/desktop/desktop_settings.h"

namespace sh {
SH_DATA_ASSET(DesktopSettings);

void DesktopSettings::Describe(Fields& fields) {
    fields.Optional("advertSeconds", advertSeconds)
        .Optional("firstLoadSeconds", firstLoadSeconds)
        .Optional("rewardedReloadSeconds", rewardedReloadSeconds)
        .Optional("interstitialReloadSeconds", interstitialReloadSeconds)
        .Optional("bannerHeight", bannerHeight)
        .Optional("online", online)
        .Optional("consent", consent)
        .Optional("eventLogBytes", eventLogBytes)
        .Optional("notificationsPermitted", notificationsPermitted);
}

const DesktopSettings& DesktopSettings::Get() {
    // Asked for every frame, and a lookup by name is dear. The reference empties with the engine that loaded them.
    static Ref<DesktopSettings> found;
    if (!found) found = Assets::Find<DesktopSettings>("desktopSettings");
    return *found;
}

}  // namespace sh
