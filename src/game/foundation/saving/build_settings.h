#pragma once

#include "engine/content/asset.h"

namespace sh {

/// The feature flags of a build, read through `DataHandler::Settings`.
class BuildSettingsSO : public DataAsset {
public:
    bool noSavingData = false;  ///< No file is written.
    bool forceHideDebugMenu = false;
    bool useItemShadows = false;
    bool skipBlockerScreen = false;  ///< Interstitials come without the ad-break screen.
    bool noTipJarRV = false;         ///< The tip jar offers no rewarded advert.
    bool useCustomAdIntervals = false;
    bool useOldTipjarFeedback = false;
    bool noDelivery = false;
    bool noStaticSpeedBoost = false;  ///< No speed boost machine.
    bool useOldAdsLogic = false;
    bool noDynamicDragDistance = false;
    bool noSmartMoneyboxSpawn = false;
    bool noDynamicSpeedBoost = false;  ///< No speed boost boxes.
    bool useTileInfoSeconds = false;
    bool noInternetBlockerScreen = false;
    /// Not authored: `noSavingData` was set only until the next scene opens, so that a closing scene does not write
    /// back the game that was just wiped.
    bool noSavingUntilNextScene = false;

    void Describe(Fields& fields) override;
};

}  // namespace sh
