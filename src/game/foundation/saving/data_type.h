#pragma once

namespace sh {

/// Which of the typed stores a value lives in.
enum class DataFormatType { String, Int, Float, Vector3, Bool, Long };

/// The keys of the typed store. The numbers are written to its files and never change; gaps stay unused.
enum class DataType {
    Money = 0,                        ///< Long. Change it by emitting `MoneyChange`.
    Vibration = 1,                    ///< Bool.
    Sounds = 3,                       ///< Bool.
    Music = 4,                        ///< Bool.
    LastPauseTime = 5,                ///< String: whole seconds, for idle earnings.
    FirstTimeOpened = 6,              ///< Bool.
    LastOpenedScene = 7,              ///< String.
    GlobalLevel = 8,                  ///< Int: levels gained over all restaurants.
    AdsTickets = 9,                   ///< Int. Change it by emitting `AdsTicketsChange`.
    ForcedAds = 10,                   ///< Bool: interstitials are on.
    DeveloperMode = 11,               ///< Bool.
    TotalMoneyCollected = 21,         ///< Long.
    TotalMoneyCollectedWithExp = 22,  ///< Long.
    Experience = 101,                 ///< Int. This and the next four are read only to convert old saves.
    TutorialStepIndex = 102,
    PlayerStackSizeLevel = 103,
    PlayerStackingSpeedLevel = 104,
    PlayerSpeedLevel = 105,
    BannerAds = 106,  ///< Bool.
    // 107 is reserved.
    AppLaunches = 108,        ///< Int.
    AppSessions = 109,        ///< Int.
    OpenedRestaurants = 110,  ///< Int: a bit for each `RestaurantType` that has been opened, beside the level it gave.
};

}  // namespace sh
