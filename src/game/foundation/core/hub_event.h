#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace sh {

class BotLocation;
class Component;
class Cooker;
class ExperienceLock;
class LockedRoom;
class Restaurant;
class VirtualCamera;
enum class BoostType;

/// What can be announced on the `Hub`. The numbers live only in memory.
enum class HubEvent {
    Clean,
    LevelAbandoned,
    LevelLoaded,
    ContinueClick,
    RetryClicked,
    StartMoving,
    LevelFailed,
    LevelStarted,
    ResourceChange,
    SettingsState,
    LevelCompleted,
    FirstTimeOpened,
    MoneyChange,
    EnterFocusCamera,
    ExitFocusCamera,
    CustomerRemoved,
    BuyNotEnoughMoney,
    HiringEvent,
    RegisterBotLocation,
    UnregisterBotLocation,
    RegisterCooker,
    UnregisterCooker,
    ExperienceChange,
    ExperienceLockUnlocked,
    LevelUpStart,
    LevelUpEnd,
    LockedRoomUnlocked,
    PlayerUpgraded,
    IdleIncome,
    SaveData,
    InterruptPlayer,
    TutorialIncomplete,
    EnterRestaurantMenu,
    ExitRestaurantMenu,
    DisableControls,
    EnableControls,
    RewardedStart,
    RewardedEnd,
    AdsTicketsChange,
    BoostChanged,
    ForcedAdsRemoved,
    TutorialEvent,
    RewardedReady,
    InterstitialStart,
    InterstitialEnd,
    MissionCollected,
    MoneyRain,
    DeliveryStart,
    MarkBeforeInterstitial,
    // 49 is reserved.
    BannerHeightChanged = 50,
    InterstitialReady,
    InterstitialCancelled,
    SkipClicked,
    SettleMoney,   ///< The wallet is about to be written: money on its way to or from it lands now.
    MoneySettled,  ///< Then what that money has completed is granted and stored, still ahead of the wallet.
};

template <class... Payload>
struct Carries {
    using Channel = Signal<Payload...>;
};

/// What an event carries; nothing, unless it is listed here.
template <HubEvent Event>
struct HubPayload : Carries<> {};

// clang-format off
template <> struct HubPayload<HubEvent::MoneyChange> : Carries<std::int64_t> {};  // The new total.
template <> struct HubPayload<HubEvent::EnterFocusCamera> : Carries<Ref<VirtualCamera>> {};
template <> struct HubPayload<HubEvent::CustomerRemoved> : Carries<Ref<Component>> {};  // A customer or a worker.
template <> struct HubPayload<HubEvent::RegisterBotLocation> : Carries<Ref<BotLocation>> {};
template <> struct HubPayload<HubEvent::UnregisterBotLocation> : Carries<Ref<BotLocation>> {};
template <> struct HubPayload<HubEvent::RegisterCooker> : Carries<Ref<Cooker>> {};
template <> struct HubPayload<HubEvent::UnregisterCooker> : Carries<Ref<Cooker>> {};
template <> struct HubPayload<HubEvent::ExperienceChange> : Carries<int> {};  // The new total.
template <> struct HubPayload<HubEvent::ExperienceLockUnlocked> : Carries<Ref<ExperienceLock>> {};
template <> struct HubPayload<HubEvent::LevelUpStart> : Carries<int> {};  // The new level.
template <> struct HubPayload<HubEvent::LockedRoomUnlocked> : Carries<Ref<LockedRoom>> {};
template <> struct HubPayload<HubEvent::EnterRestaurantMenu> : Carries<Ref<Restaurant>> {};
template <> struct HubPayload<HubEvent::ExitRestaurantMenu> : Carries<Ref<Restaurant>> {};
template <> struct HubPayload<HubEvent::RewardedEnd> : Carries<bool> {};  // Whether the reward was earned.
template <> struct HubPayload<HubEvent::AdsTicketsChange> : Carries<int> {};  // The new count.
template <> struct HubPayload<HubEvent::BoostChanged> : Carries<BoostType> {};
template <> struct HubPayload<HubEvent::RewardedReady> : Carries<bool> {};
template <> struct HubPayload<HubEvent::MissionCollected> : Carries<std::int64_t> {};  // The plain reward.
template <> struct HubPayload<HubEvent::MoneyRain> : Carries<std::int64_t> {};  // The money box's amount.
template <> struct HubPayload<HubEvent::MarkBeforeInterstitial> : Carries<int> {};  // The running count of marks.
template <> struct HubPayload<HubEvent::BannerHeightChanged> : Carries<int> {};  // In pixels.
// clang-format on

}  // namespace sh
