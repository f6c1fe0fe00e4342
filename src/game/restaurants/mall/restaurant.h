#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class CommonLevelStats;
class IPricedStats;
class VirtualCamera;

/// A restaurant's building in the food mall. The collider that takes its taps is on the same object.
class Restaurant : public Component {
public:
    std::string sceneName;
    std::string restaurantName = "Restaurant";
    std::string lockedDescription = "You need to complete previous restaurant first";
    Ref<CommonLevelStats> commonLevelStats;
    Ref<Restaurant> previousRestaurant;  ///< Empty for the first, which is always open.
    int previousLevelNeededToUnlock = 13;
    int levelNeededForAdvertising = 7;

    // The tables of its machines.
    std::vector<Ref<IPricedStats>> conveyorTransformerStats;
    std::vector<Ref<IPricedStats>> conveyorSourceStats;
    std::vector<Ref<IPricedStats>> workerConveyorStats;
    std::vector<Ref<IPricedStats>> sushiConveyorStats;

    Ref<VirtualCamera> virtualCamera;  ///< Live while its menu is open.
    Ref<Object> model;                 ///< Swells under a finger.
    std::vector<Ref<Object>> foodModels;
    Color unlockedcolor{0, 1, 0, 1};  ///< Of its outline.
    Ref<Object> padlock;              ///< Shown while it is locked.

    void Describe(Fields& fields) override;

    bool IsUnlocked() const;
    bool CanAdvertise() const;
    void UpgradeIdleIncomeAction();

    const std::string& GetRestaurantName() const { return restaurantName; }
    const std::string& GetLockedDescription() const { return lockedDescription; }
    /// The title of the level reached there; empty before any experience.
    const std::string& GetPromotionTitle() const;
    /// Idle income per hour.
    std::int64_t GetTotalIncome() const { return totalIncome; }

    void OnTouchBegan();
    void OnTouchEnd();

private:
    void OnCreate() override;
    void OnStart() override;

    void FocusWithMenu();
    void LoadMachineStats();
    void CalculateIncome();
    Routine WiggleFood();

    std::int64_t totalIncome = 0;
};

}  // namespace sh
