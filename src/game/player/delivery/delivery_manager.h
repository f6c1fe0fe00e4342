#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/stats/price.h"
#include "game/items/stacks/item_type.h"

namespace sh {

class DeliveryDriver;
class Element;
class Feedback;
class GenericLock;
class Item;
class SelectiveItemSink;
class VirtualCamera;
class WorldDocument;

/// A kind of item that an order may ask for.
struct DeliveryOption {
    ItemType itemType = ItemType::Any;
    Image icon;               ///< The item's own portrait unless set.
    Ref<Object> needEnabled;  ///< It is asked for only while this, the machine that makes it, is active.

    void Describe(Fields& fields);
    Image Icon() const;
};

/// One line of an order.
struct DeliveryItemData {
    ItemType itemType = ItemType::Any;
    int amount = 1;
    int currentAmount = 0;  ///< Delivered so far.
};

/// The element that shows each line of an order.
using DeliveryElements = std::map<ItemType, Ref<Element>>;

/// Now and then, at the mark before an interstitial, sends a truck for a handful of the restaurant's dishes, which the
/// player has a few minutes to bring. `DeliveryUI` pays the reward. An order does not outlive its scene.
class DeliveryManager : public SingletonMonoBehavior<DeliveryManager> {
public:
    struct SavedData {
        int timesDelivered = 0;  ///< Orders completed in this restaurant.
        int timesShowed = 0;     ///< Orders started.

        void Describe(Fields& fields);
        bool IsSound() const;
    };

    Ref<Object> driverSpawnLocation;
    Ref<Object> driverLoadLocation;
    Ref<Object> driverExitLocation;
    Ref<DeliveryDriver> driverPrefab;
    Ref<Object> deliverySpotModel;        ///< Hidden until the first order.
    Ref<SelectiveItemSink> deliverySink;  ///< Active only while a truck waits.
    Ref<WorldDocument> orderBoard;        ///< Lists the order in its "ItemsRoot".
    Reward baseReward;
    float rewardIncomeMinutes = 120;  ///< Counts the game handler's income multiplier, which is ten seconds' worth.
    float rewardIncomeMultiplierForFast = 1.3f;
    float itemRewardMultiplier = 5;
    int firstLevelToUse = 4;
    float cooldownAfterAppLaunchMinutes = 3;
    float cooldownMinutes = 1;  ///< From one truck's leaving to the next offer.
    float durationToCompleteMinutes = 6;
    float fastDurationToCompleteMinutes = 2;
    std::vector<DeliveryOption> options;
    std::vector<Ref<GenericLock>> locksToUnlock;  ///< Opened by the first order.
    Ref<VirtualCamera> focusCameraSpot;
    Ref<VirtualCamera> focusCameraDriver;
    Ref<Feedback> rewardingFeedback;
    std::string saveDataId = "-DeliveryManager";

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// What the current order is worth, by what it asks for.
    std::int64_t GetRewardAmount() const;
    std::vector<DeliveryOption> GetNeededDeliveryOptions() const;
    const std::vector<DeliveryItemData>& GetDeliveryData() const { return neededItems; }
    /// Whether the order's bonus window still runs.
    bool IsFastDelivery() const { return fastDelivery; }
    /// `rewardIncomeMultiplierForFast` while it does, else 1.
    float FastFactor() const { return fastDelivery ? rewardIncomeMultiplierForFast : 1; }

    // The truck reports through these.
    void DriverArrived();
    /// Once it is true, the order's clock is stopped.
    bool AllItemsDelivered();
    void Pay();
    void DriverLeaving();

private:
    void OnStart() override;

    std::string SaveKey() const;
    void Save() const;
    std::vector<ItemType> AvailableItems() const;
    bool IsOrderDue() const;
    void OfferOrder();

    Routine SpawnOrder();
    void ShowSpotModel();
    void ChooseOrder();
    void SendTruck();
    Routine FollowFirstTruck();
    void StartOrder();
    Routine HandleTimer();
    void OnItemIncoming(Ref<Item> item);
    Routine ShowReward();
    Routine DiscardLeftovers();

    SavedData savedData;
    std::vector<DeliveryItemData> neededItems;
    Ref<DeliveryDriver> currentDriver;
    DeliveryElements itemElements;
    RoutineHandle timer;
    bool orderQueued = false;  ///< An offer waits for the focus.
    double lastDeliveryEnd = -9999;
    double deliveryStarted = 0;
    bool fastDelivery = false;
};

}  // namespace sh
