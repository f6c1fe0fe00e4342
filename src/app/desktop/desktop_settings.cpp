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
    return *Assets::Find<DesktopSettings>("desktopSettings");
}

}  // namespace sh
