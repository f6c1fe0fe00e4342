#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/core/restaurant_type.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/stats/common_level_stats.h"

namespace sh {

/// The root component of a restaurant: keeps money and tickets in the typed store in step with the hub, announces the
/// loaded state at the end of the first frame, and saves on pause, on quit and when the scene closes.
class GameHandler : public SingletonMonoBehavior<GameHandler> {
public:
    Ref<CommonLevelStats> commonLevelStats;
    RestaurantType restaurantType = RestaurantType::Buffet;
    bool use60FPS = false;

    void Describe(Fields& fields) override;

    /// The full save: emits `SaveData`, then has both stores write. It needs no game handler in the scene.
    static void SaveData();

    // The restaurant's economy. Each is 1 where the scene has none.
    static double GetPriceModifier();
    static double GetRewardModifier();
    /// Ten seconds of idle income.
    static double GetIncomeMultiplier();

    RestaurantType GetRestaurantType() const { return restaurantType; }
    /// The name of the scene's `RestaurantType`, as save keys use it; empty outside a restaurant.
    static std::string RestaurantName();

    /// Opens the current scene afresh.
    static void Reload();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override { SaveData(); }
    void OnDestroy() override { SaveData(); }

    void AnnounceLoadedState();
    void KeepMoney(std::int64_t total);
    void StartLevel();
    void OpenRestaurant();
    void CountFirstOpening();
    void ConnectPublisher();

    bool gameStarted = false;
    std::int64_t lastMoneyValue = 0;
};

}  // namespace sh
