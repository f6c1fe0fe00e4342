/*
 * Binds the flags of a build to the field names under which its asset lists them.
 */
#include "game/foundation/saving/build_settings.h"

namespace sh {

SH_DATA_ASSET(BuildSettingsSO);

// noSavingUntilNextScene is left out on purpose: DataHandler::OnCreate takes it as a sign to
// switch noSavingData off again, so an authored true would undo an authored noSavingData.
void BuildSettingsSO::Describe(Fields& fields) {
    fields.Optional("noSavingData", noSavingData)
        .Optional("forceHideDebugMenu", forceHideDebugMenu)
        .Optional("useItemShadows", useItemShadows)
        .Optional("skipBlockerScreen", skipBlockerScreen)
        .Optional("noTipJarRV", noTipJarRV)
        .Optional("useCustomAdIntervals", useCustomAdIntervals)
        .Optional("useOldTipjarFeedback", useOldTipjarFeedback)
        .Optional("noDelivery", noDelivery)
        .Optional("noStaticSpeedBoost", noStaticSpeedBoost)
        .Optional("useOldAdsLogic", useOldAdsLogic)
        .Optional("noDynamicDragDistance", noDynamicDragDistance)
        .Optional("noSmartMoneyboxSpawn", noSmartMoneyboxSpawn)
        .Optional("noDynamicSpeedBoost", noDynamicSpeedBoost)
        .Optional("useTileInfoSeconds", useTileInfoSeconds)
        .Optional("noInternetBlockerScreen", noInternetBlockerScreen);
}

}  // namespace sh
