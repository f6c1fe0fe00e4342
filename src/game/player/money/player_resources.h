#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "game/foundation/core/money_receiver.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/world/collision_notifier.h"

namespace sh {

class Feedback;
class Money;
class ObjectPooler;
class TextEmitter;

/// The player's wallet: it collects money pieces, turns them into experience, and pays the pad that the player stands
/// still on. Its position is the player's position.
class PlayerResources : public SingletonMonoBehavior<PlayerResources>, public ICollisionListener {
public:
    Ref<Feedback> moneyPickupFeedBack;
    Ref<Feedback> moneyPickupFeedBackSound;
    Ref<Feedback> paymentFeedBack;
    float cooldownAfterUnlocking = 1;  ///< Seconds of rest after a purchase.
    float unlockingSpeedUp = 1;        ///< Scales the longest payment, the pieces' flights and the locks' reveals.
    float unlockingCostToDurationMultiplier = 1;  ///< Scales how fast a payment grows longer with its price.
    Ref<ObjectPooler> pooler;                     ///< Of the pieces thrown at pads.
    Ref<Collider> collectCollider;
    Ref<TextEmitter> textEmitter;

    void Describe(Fields& fields) override;

    /// Takes a piece. Its value is credited late in this frame, its experience when it has flown to the player.
    void CollectMoney(Money& money);
    /// Credits what was collected in this frame now, for a save that cannot wait.
    void CreditCollected();
    /// Credits money that comes without pieces of its own now, with what was collected in this frame.
    void Credit(std::int64_t amount) {
        collectedInFrame += amount;
        CreditCollected();
    }
    /// Stops paying. What is already debited still reaches its pad.
    void Interrupt();

    void OnNotifierTriggerEnter(Collider& other) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    /// A piece on its way into the player.
    struct Pickup {
        Ref<Money> money;
        double startTime = 0;
        Vec3 startPosition;
        bool arrived = false;
    };

    /// An amount that has left the wallet and trickles into its pad over the next frames.
    struct Transfer {
        Ref<IMoneyReceiver> target;
        std::int64_t left = 0;
        std::int64_t instalment = 0;
        int instalmentsLeft = 0;
    };

    /// A pad that the player stands on.
    struct Stay {
        Ref<Collider> pad;
        RoutineHandle payment;
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnPause(bool paused) override;
    void OnDisable() override { FinishTransfers(); }

    void OnControlsDisabled();
    void OnControlsEnabled();
    /// Pays again into the pads underfoot whose payment was stopped.
    void ResumePayments();

    void PlayPickUpEffect();
    void Retire(Money& money);
    static void AddToTotalCounter(std::int64_t amount);
    void ReceiveExperience(std::int64_t moneyValue);

    Routine Payment(Ref<IMoneyReceiver> moneyReceiver);
    Routine StandStill();
    Routine PayInFull(Ref<IMoneyReceiver> moneyReceiver);
    void PayToTarget(Ref<IMoneyReceiver> target, std::int64_t value);
    void SpendMoneyPiece(Ref<IMoneyReceiver> receiver);
    void Deliver(Transfer& transfer, std::int64_t amount);
    void FinishTransfers();
    std::int64_t UnderwayTo(Ref<IMoneyReceiver> target) const;

    std::int64_t currentMoneyValue = 0;
    std::int64_t collectedInFrame = 0;
    std::int64_t overflow = 0;  ///< The part of an experience point carried from piece to piece.
    std::deque<Pickup> moneysBeingCollected;
    std::vector<Stay> stays;
    std::vector<Transfer> transfers;
    int pickUpSoundsPlaying = 0;
    bool tilesDisabled = false;
    RoutineHandle padsReturning;
    Vec3 lastPosition;
    double lastUnlockTime = 0;
};

}  // namespace sh
