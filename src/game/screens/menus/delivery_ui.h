#pragma once

#include "game/foundation/views/station_menu.h"
#include "game/player/delivery/delivery_manager.h"
#include "game/screens/hud/reward_offer.h"

namespace sh {

/// A delivery order on screen: the HUD button with its countdown, and the panel that lists what is wanted and pays for
/// a completed order. `DeliveryManager` drives it. A reward that is left uncollected is offered again at the next
/// visit.
class DeliveryUI : public SingletonMonoBehavior<DeliveryUI> {
public:
    Ref<VirtualCamera> focusCamera;

    void Describe(Fields& fields) override;

    /// Does nothing while the panel is open or waits to be.
    void Open();
    void SetTimers(float timeRemaining, bool fastDelivery);
    /// Everything is delivered: from now on the panel closes only by collecting.
    void EnableCollect();
    void DeliveryEnded();
    void RefreshDeliveryData();
    void RefreshDeliveryIcons();

    /// Gives each option the next child of `root`, and hides those that are left over.
    static DeliveryElements InitDeliveryIcons(Element& root, const std::vector<DeliveryOption>& options);
    /// Writes each line's amount and progress into its element.
    static void SetDeliveryData(const DeliveryElements& elements, const std::vector<DeliveryItemData>& itemData);

private:
    void OnStart() override;
    void OnPause(bool /*paused*/) override { offer.CutShort(); }

    void OfferReward(std::int64_t amount);
    void OfferOwedReward();
    void OnDeliveryStart();
    void Close();
    void Collect();
    void TryShowOpenButton();
    void RefreshReward();
    void RefreshCompletedState();

    StationMenu menu;
    RewardOffer offer;
    Ref<Element> root;
    Ref<Element> openButton;
    Ref<Element> notificationDot;
    Ref<Element> closeButton;
    DeliveryElements itemElements;
    bool deliveryActive = false;
    bool collectable = false;
    bool viewOpen = false;  ///< Some screen holds the game.
};

}  // namespace sh
