#pragma once

#include "game/foundation/stats/price.h"
#include "game/items/locks/generic_lock.h"
#include "game/items/zones/pay_pad.h"

namespace sh {

/// A lock that the player pays open. What is left to pay is stored after every payment.
class LockedRoom : public GenericLock, public PayPad {
public:
    Price originalPrice2;
    bool alwaysUnlock = false;      ///< Opens at load without payment.
    Ref<Collider> triggerCollider;  ///< The one on this object unless set. The pad takes money while it is enabled.
    std::string saveDataID;
    std::string pemvarEventId;
    std::string ID_STR = "lr";  ///< Old saves name the room by this and its position.

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    void Initialize(bool unlocked) override;
    void Unlock(bool skip) override;

    std::int64_t GetOriginalPrice() const override { return originalPrice2.resolvedValue; }
    std::int64_t GetCurrentPrice() const override { return price; }
    Ref<Object> GetPaymentTarget() const override { return paymentTarget; }
    void Pay(std::int64_t amount) override;
    bool CanPay() const override;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnCreate() override { originalPrice2.Init(); }
    void OnEnable() override;
    void OnUnlockAction() override;

    std::optional<std::int64_t> LoadPrice() const;
    void Refresh();
    void SendBuyEvent() const;
};

}  // namespace sh
