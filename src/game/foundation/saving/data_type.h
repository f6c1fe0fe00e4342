#pragma once

#include "game/foundation/saving/save_order.h"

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

/// Where a key's value waits in the order of writes (see `SaveOrder`). The keys of one file that have different places
/// are written there in parts, each value at its own place.
constexpr SaveOrder::Place PlaceOf(DataType key) {
    using enum DataType;
    using enum SaveOrder::Place;
    switch (key) {
        // The restaurants' records say which levels were granted and which restaurants opened; these count them.
        case GlobalLevel:
        case OpenedRestaurants: return First;
        case Money:
        case TotalMoneyCollected:
        case TotalMoneyCollectedWithExp: return Wallet;
        // Renewed once idle earnings have been paid.
        case LastPauseTime: return AfterWallet;
        // Spent on boosts, hires and doubled rewards, whose records go on either side of the wallet.
        case AdsTickets: return Last;
        case Vibration:
        case Sounds:
        case Music:
        case FirstTimeOpened:
        case LastOpenedScene:
        case ForcedAds:
        case DeveloperMode:
        case Experience:
        case TutorialStepIndex:
        case PlayerStackSizeLevel:
        case PlayerStackingSpeedLevel:
        case PlayerSpeedLevel:
        case BannerAds:
        case AppLaunches:
        case AppSessions: return BeforeWallet;
    }
    // A key that a later version wrote is kept as it is, wherever it goes.
    return BeforeWallet;
}

}  // namespace sh
