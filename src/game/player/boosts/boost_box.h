#pragma once

#include <cstdint>
#include <functional>

#include "game/items/zones/enter_zone.h"

namespace sh {

class Feedback;
class VirtualCamera;

/// A short-lived pick-up with a pad and a countdown. Its manager says what entering it does, and when it goes.
class BoostBox : public Component, public IEnterAble {
public:
    Ref<Feedback> onStartFeedback;
    Ref<Feedback> hideZonesFeedback;
    Ref<Feedback> onExitFeedback;
    Ref<VirtualCamera> focusCamera;
    Ref<EnterZone> enterZone;
    Ref<Model> countdownRenderer;  ///< The box's own unless set.
    std::function<void(Ref<BoostBox>)> onEnterAction;

    void Describe(Fields& fields) override;

    void OnEnter() override;
    bool WasEntered() const { return entered; }

    /// Sends the box away. A player who is on its pad still gets the chance to enter it.
    void Dissapear();
    /// The share of its lifetime that is left.
    void SetCountdown(float value);

private:
    void OnCreate() override;
    void OnStart() override;

    void CloseZone();
    Routine Vanish();

    RoutineHandle vanishing;
    bool entered = false;
};

/// How a money box pays. One of type `SpeedBoost` pays nothing.
enum class MoneyBoxType { CashBurst, MoneyRain, SpeedBoost };

/// A box of money. A cash burst needs a `MoneyEmitter` beside it.
class MoneyBox : public BoostBox {
public:
    MoneyBoxType type = MoneyBoxType::CashBurst;
    std::int64_t moneyAmount = 0;

    void Describe(Fields& fields) override;
};

}  // namespace sh
