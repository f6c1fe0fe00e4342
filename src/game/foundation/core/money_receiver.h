#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace sh {

class Object;

/// A pad that the player pays into by standing still on its trigger.
class IMoneyReceiver {
public:
    virtual ~IMoneyReceiver() = default;

    /// The full price of the current purchase.
    virtual std::int64_t GetOriginalPrice() const = 0;
    /// What remains to be paid; 0 or less means paid.
    virtual std::int64_t GetCurrentPrice() const = 0;
    /// Where the payment pieces fly to.
    virtual Ref<Object> GetPaymentTarget() const = 0;
    /// Lowers the remaining price. The receiver unlocks or upgrades when it reaches 0.
    virtual void Pay(std::int64_t amount) = 0;
    /// Whether it takes money now.
    virtual bool CanPay() const = 0;
    /// A payment piece has arrived.
    virtual void PlayEffects() = 0;
};

}  // namespace sh
