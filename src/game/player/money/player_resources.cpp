/*
 * Moves money between the floor, the wallet and the pads that take payments. Collected pieces add
 * to a sum that reaches the wallet once per late update, while their experience waits until they
 * have flown to the player. Standing on a pad runs a payment routine that takes pieces of the
 * price out of the wallet at once and passes them on to the pad in instalments over the next
 * frames. The wallet is changed by emitting MoneyChange with the new total, and currentMoneyValue
 * is the copy that follows it. Pausing or a SettleMoney event delivers whatever is still between
 * wallet and pad.
 */
#include "game/player/money/player_resources.h"

#include "engine/audio/feedback.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/core/util.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/session/game_handler.h"
#include "game/items/zones/text_emitter.h"
#include "game/player/money/money.h"
#include "game/player/progress/experience_manager.h"

namespace sh {
namespace {

constexpr float kPickUpFlight = 0.3f;
constexpr float kPickUpHeight = 1.2f;
constexpr int kMostPickUpEffects = 21;
constexpr float kPickUpEffectDuration = 0.25f;

// Payment routines share this tag, so Interrupt can stop them together without knowing their pads.
constexpr std::string_view kPayment = "Payment";
constexpr float kSettleTime = 0.5f;
constexpr float kPadsReturnDelay = 0.1f;
constexpr float kRefusalInterval = 0.1f;
constexpr float kEmptyWalletPause = 3;
constexpr int kInstalments = 10;

/// How a price is cut into pieces, so that a purchase takes about a second whatever it costs.
struct PaymentPace {
    static constexpr double kDearPrice = 100;  ///< In reward modifiers; from here on a payment takes longest.
    static constexpr float kShortestDuration = 0.3f;
    static constexpr float kLongestDuration = 1.2f;
    static constexpr float kCheapInterval = 0.1f;
    static constexpr float kDearInterval = 0.04f;
    static constexpr std::int64_t kTinyPrice = 4;
    static constexpr std::int64_t kTinyPiece = 2;
    static constexpr std::int64_t kSmallestPiece = 10;

    // With a reward modifier of 10 and both factors at 1, a price of 1000 has a dearness of 1:
    // duration 1.2, interval 0.04, so about 33 per piece and some 30 pieces. The interval is
    // already at its shortest from a dearness of 0.5, because of the doubling.
    PaymentPace(std::int64_t price, float costToDuration, float speedUp) {
        const auto amount = static_cast<float>(price);
        const auto dearness =
            static_cast<float>(costToDuration * amount / (GameHandler::GetRewardModifier() * kDearPrice));
        const float duration =
            Lerp(kShortestDuration, kLongestDuration * speedUp, Eased(Ease::OutSine, Clamp01(dearness)));
        interval = Lerp(kCheapInterval, kDearInterval, Eased(Ease::InSine, Clamp01(2 * dearness)));
        // The minimum keeps cheap purchases from being thrown in crumbs: a price of 4 goes in two
        // pieces of 2, and a price of 5 in a single piece, since the payer caps a piece at what is
        // left.
        paymentPerPiece =
            std::max(ToMoney(interval * amount / duration), price <= kTinyPrice ? kTinyPiece : kSmallestPiece);
    }

    float interval;
    std::int64_t paymentPerPiece;
};

/// The tall, slightly random arc on which a payment piece flies from the player to a pad.
struct PaymentArc {
    static constexpr float kHandHeight = 1.1f;
    static constexpr float kTargetScatter = 0.3f;
    static constexpr float kCurveScatter = 0.6f;
    static constexpr float kLowestLift = 0.9f;
    static constexpr float kHighestLift = 2.1f;
    static constexpr float kShortestFlight = 0.6f;
    static constexpr float kLongestFlight = 0.8f;

    // Both control points are set off from the start and not from the pad, the second twice as
    // high, so the piece climbs over the player before it bends towards the pad. A lift of 1 puts
    // them about 1 and 2 units above the hand.
    PaymentArc(Vec3 player, Vec3 pad)
        : start(player + kUp * kHandHeight), end(pad + Random::InsideUnitSphere() * kTargetScatter) {
        const Vec3 lift = kUp * Random::Range(kLowestLift, kHighestLift);
        first = start + Random::InsideUnitSphere() * kCurveScatter + lift;
        second = start + Random::InsideUnitSphere() * kCurveScatter + 2.0f * lift;
    }

    Vec3 start, first, second, end;
    float duration = Random::Range(kShortestFlight, kLongestFlight);
};

}  // namespace

SH_COMPONENT(PlayerResources);

void PlayerResources::Describe(Fields& fields) {
    fields.Optional("moneyPickupFeedBack", moneyPickupFeedBack);
    fields.Optional("moneyPickupFeedBackSound", moneyPickupFeedBackSound).Optional("paymentFeedBack", paymentFeedBack);
    fields.Optional("cooldownAfterUnlocking", cooldownAfterUnlocking).Optional("unlockingSpeedUp", unlockingSpeedUp);
    fields.Optional("unlockingCostToDurationMultiplier", unlockingCostToDurationMultiplier);
    fields.Required("pooler", pooler).Required("collectCollider", collectCollider).Optional("textEmitter", textEmitter);
}

void PlayerResources::OnStart() {
    // Read once from the saved data; from then on MoneyChange carries the new total, not a
    // difference, and simply replaces this copy.
    currentMoneyValue = DataHandler::Instance->GetLong(DataType::Money);
    Hub::on<HubEvent::MoneyChange>(this, [this](std::int64_t total) { currentMoneyValue = total; });
    FocusHandler::Instance->OnDefaultFocusEnd.Add(this, &PlayerResources::Interrupt);
    Hub::on<HubEvent::InterruptPlayer>(this, &PlayerResources::Interrupt);
    Hub::on<HubEvent::DisableControls>(this, &PlayerResources::OnControlsDisabled);
    Hub::on<HubEvent::EnableControls>(this, &PlayerResources::OnControlsEnabled);
    Hub::on<HubEvent::SettleMoney>(this, &PlayerResources::FinishTransfers);
}

void PlayerResources::OnControlsDisabled() {
    // Cancels a return of the pads that is still waiting, which would otherwise switch them on
    // again during the new break.
    padsReturning.Stop();
    collectCollider->SetEnabled(false);
    tilesDisabled = true;
    Interrupt();
}

void PlayerResources::OnControlsEnabled() {
    collectCollider->SetEnabled(true);
    Interrupt();
    // Collecting is back at once, while pads follow a moment later. The flag has to be cleared
    // before ResumePayments, which does nothing while it is set.
    padsReturning = After(kPadsReturnDelay, [this] {
        tilesDisabled = false;
        ResumePayments();
    });
}

// A player who stood on a pad all through a break has not stepped off it, and it takes money as before.
void PlayerResources::ResumePayments() {
    if (tilesDisabled || !FocusHandler::Instance->IsDefaultFocus()) return;
    for (Stay& stay : stays) {
        const Ref<IMoneyReceiver> receiver = stay.pad ? stay.pad->Get<IMoneyReceiver>() : nullptr;
        // A payment that still runs is left alone: each routine keeps its own count of what is
        // left to throw, so two on one pad could throw more than its price.
        if (receiver && stay.pad->IsEnabled() && !stay.payment.IsRunning()) {
            stay.payment = Run(Payment(receiver), kPayment);
        }
    }
}

void PlayerResources::OnPause(bool paused) {
    if (paused) FinishTransfers();
}

// Collecting

void PlayerResources::OnNotifierTriggerEnter(Collider& other) {
    const Ref<Money> money = other.Get<Money>();
    if (money && money->IsCollectable()) CollectMoney(*money);
}

// Doesn't ask whether the piece is collectable, so callers decide; clearing the flag keeps the
// trigger from collecting it a second time during its flight. The value counts towards the wallet
// now, but Retire reads value and receiveExperience again on arrival, so both must stay as they
// are until then.
void PlayerResources::CollectMoney(Money& money) {
    money.SetCollectable(false);
    money.StopRotation();
    moneysBeingCollected.push_back({.money = money, .startTime = Time::Now(), .startPosition = money.Position()});
    collectedInFrame += money.value;
    PlayPickUpEffect();
}

void PlayerResources::PlayPickUpEffect() {
    // An effect holds its place for 0.25 seconds, so 21 places allow about 84 effects a second,
    // fewer than the 100 pieces a second that a money pile can hand over.
    if (!IsLive() || pickUpSoundsPlaying >= kMostPickUpEffects) return;
    ++pickUpSoundsPlaying;
    if (moneyPickupFeedBack) moneyPickupFeedBack->Play();
    if (moneyPickupFeedBackSound) moneyPickupFeedBackSound->Play();
    After(kPickUpEffectDuration, [this] { --pickUpSoundsPlaying; });
}

// Does nothing when the sum is zero, which spares listeners an event in idle frames. The sum is
// cleared before the event goes out, so a listener that leads back here can't credit it twice.
void PlayerResources::CreditCollected() {
    if (collectedInFrame == 0) return;
    Hub::emit<HubEvent::MoneyChange>(currentMoneyValue + std::exchange(collectedInFrame, 0));
}

void PlayerResources::OnUpdate() {
    // Checking the front is enough: pieces queue in the order they were collected and fly equally
    // long, so an earlier one never arrives after a later one.
    while (!moneysBeingCollected.empty() && moneysBeingCollected.front().arrived) {
        const Ref<Money> money = moneysBeingCollected.front().money;
        moneysBeingCollected.pop_front();
        if (money) Retire(*money);
    }
    const Vec3 target = Position() + kUp * kPickUpHeight;
    for (Pickup& pickup : moneysBeingCollected) {
        const auto progress = static_cast<float>((Time::Now() - pickup.startTime) / kPickUpFlight);
        // The target is taken anew in each update, so a piece still ends at a player who walks on.
        // A piece that was destroyed on the way keeps its entry until its time is up and then
        // earns no experience, though its value is already in the wallet.
        if (pickup.money) pickup.money->Owner().SetPosition(Lerp(pickup.startPosition, target, Clamp01(progress)));
        pickup.arrived = progress > 1;
    }
}

void PlayerResources::Retire(Money& money) {
    if (money.receiveExperience) {
        AddToTotalCounter(money.value);
        ReceiveExperience(money.value);
    }
    money.Destroy();
    if (textEmitter) textEmitter->StartEmitting();
}

void PlayerResources::AddToTotalCounter(std::int64_t amount) {
    const std::int64_t total = DataHandler::Instance->GetLong(DataType::TotalMoneyCollectedWithExp);
    DataHandler::Instance->SetData(DataType::TotalMoneyCollectedWithExp, total + amount);
}

// The remainder is carried over, so small pieces aren't lost to rounding. At 10 money per point
// and an expPerMoney of 1, a piece of 7 gives no point and leaves 7; a piece of 5 then makes 12,
// gives one point and leaves 2. If the modifier comes to 0 money per point, no experience is given
// and the sum is kept.
void PlayerResources::ReceiveExperience(std::int64_t moneyValue) {
    const std::int64_t moneyPerPoint = ToMoney(GameHandler::GetRewardModifier());
    overflow += moneyValue * ExperienceManager::Instance->expPerMoney;
    const std::int64_t experience = moneyPerPoint == 0 ? 0 : overflow / moneyPerPoint;
    overflow -= experience * moneyPerPoint;
    ExperienceManager::Instance->AddExperience(experience);
}

// Paying

void PlayerResources::OnTriggerEnter(Collider& other) {
    const Ref<IMoneyReceiver> receiver = other.Get<IMoneyReceiver>();
    if (receiver && !tilesDisabled) stays.push_back({other, Run(Payment(receiver), kPayment)});
}

void PlayerResources::OnTriggerExit(Collider& other) {
    if (!other.Get<IMoneyReceiver>()) return;
    // Stepping off a pad ends all paying. A pad that vanishes leaves the one it has revealed underfoot alone.
    if (other.IsLive()) Interrupt();
    const auto stay = std::ranges::find(stays, Ref(&other), &Stay::pad);
    // A pad entered while tilesDisabled was set has no entry.
    if (stay == stays.end()) return;
    // Needed for a pad that vanished, since Interrupt was not called for it above. Money already
    // thrown is still delivered.
    stay->payment.Stop();
    stays.erase(stay);
}

// Stops the routines but keeps the entries in stays, which is how ResumePayments knows where the
// player stands. Transfers already begun go on in the late updates.
void PlayerResources::Interrupt() {
    StopRoutines(kPayment);
}

// Goes round again for as long as the pad exists, so a pad that asks for a further price is paid
// that too. The pad can vanish during any wait, hence the repeated checks. The cooldown is shared
// by all pads, and starts only when PayInFull returns, not when a payment is interrupted.
Routine PlayerResources::Payment(Ref<IMoneyReceiver> moneyReceiver) {
    lastPosition = Position();
    co_await NextFrame();
    while (moneyReceiver) {
        co_await NextFrame();
        co_await Until([this] { return Time::Now() >= lastUnlockTime + cooldownAfterUnlocking; });
        co_await StandStill();
        if (moneyReceiver) co_await PayInFull(moneyReceiver);
        lastUnlockTime = Time::Now();
    }
}

// Returns at once if the player hasn't moved since lastPosition was taken. Otherwise it waits for
// two frames in the same place and then half a second more; a player who has moved by then starts
// the wait over.
Routine PlayerResources::StandStill() {
    const auto isStill = [this] { return Util::IsSamePlace(Position(), lastPosition); };
    while (!isStill()) {
        lastPosition = Position();
        co_await NextFrame();
        if (isStill()) co_await Seconds(kSettleTime);
    }
}

Routine PlayerResources::PayInFull(Ref<IMoneyReceiver> moneyReceiver) {
    const PaymentPace pace(moneyReceiver->GetCurrentPrice(), unlockingCostToDurationMultiplier, unlockingSpeedUp);
    // Money from an interrupted payment may still be on its way: with a price of 100 and 30
    // underway, only 70 is thrown.
    std::int64_t leftToThrow = moneyReceiver->GetCurrentPrice() - UnderwayTo(moneyReceiver);
    // With nothing left to throw, the loop still waits for what is underway, so the cooldown
    // doesn't begin before the pad has received it.
    while (moneyReceiver && moneyReceiver->GetCurrentPrice() > 0 &&
           (leftToThrow > 0 || UnderwayTo(moneyReceiver) > 0)) {
        if (!moneyReceiver->CanPay()) {
            co_await Seconds(kRefusalInterval);
            continue;
        }
        // With 25 to throw, pieces of 10 and 12 in the wallet, this gives 10, then 2, then 0. The
        // 13 still open then raise BuyNotEnoughMoney, and the loop tries again after the pause.
        const std::int64_t amount = std::min({pace.paymentPerPiece, leftToThrow, currentMoneyValue});
        if (amount > 0) {
            leftToThrow -= amount;
            SpendMoneyPiece(moneyReceiver);
            PayToTarget(moneyReceiver, amount);
        } else if (leftToThrow > 0) {
            Hub::emit<HubEvent::BuyNotEnoughMoney>();
            co_await Seconds(kEmptyWalletPause);
        }
        co_await Seconds(pace.interval);
    }
}

// Only for show: the piece is given no value here, and the amount travels separately through
// PayToTarget. The arc is copied into the tween, so its random points stay the same for the whole
// flight.
void PlayerResources::SpendMoneyPiece(Ref<IMoneyReceiver> receiver) {
    const PaymentArc arc(Position(), receiver->GetPaymentTarget()->Position());
    const Ref<Money> piece = Money::Spawn(*pooler, arc.start, false);
    Tween(piece, arc.duration * unlockingSpeedUp, [piece, arc](float t) {
        piece->Owner().SetPosition(Util::CubicBezier(arc.start, arc.first, arc.second, arc.end, t));
    }).OnComplete(piece, [piece, receiver] {
        piece->Destroy();
        if (receiver) receiver->PlayEffects();
    });
    if (paymentFeedBack) paymentFeedBack->Play();
}

// The wallet loses the whole value now, while the pad gets it in parts. A value of 25 goes as ten
// instalments of 2 and a last one of 5; a value of 7 goes as seven of 1 and is done early.
void PlayerResources::PayToTarget(Ref<IMoneyReceiver> target, std::int64_t value) {
    const std::int64_t instalment = std::max<std::int64_t>(value / kInstalments, 1);
    transfers.push_back({.target = target, .left = value, .instalment = instalment, .instalmentsLeft = kInstalments});
    Hub::emit<HubEvent::MoneyChange>(currentMoneyValue - value);
}

void PlayerResources::OnLateUpdate() {
    for (Transfer& transfer : transfers) {
        Deliver(transfer, transfer.instalmentsLeft-- > 0 ? transfer.instalment : transfer.left);
    }
    // Finished transfers have to go in the same frame, or a small one would go on paying
    // instalments of 1 beyond its value.
    std::erase_if(transfers, [](const Transfer& transfer) { return transfer.left == 0; });
    CreditCollected();
}

void PlayerResources::Deliver(Transfer& transfer, std::int64_t amount) {
    transfer.left -= amount;
    if (transfer.target) {
        transfer.target->Pay(amount);
    } else {
        // The pad is gone, so its money returns to the player. It reaches the wallet only through
        // CreditCollected, which both callers run after their deliveries.
        collectedInFrame += amount;
    }
}

/// Ahead of every write of the wallet, so that the save does not find money that has left the wallet and not reached
/// its pad.
void PlayerResources::FinishTransfers() {
    // The list is emptied before the first delivery, so a call that comes back here from Pay finds
    // nothing to deliver twice.
    for (Transfer& transfer : std::exchange(transfers, {})) Deliver(transfer, transfer.left);
    CreditCollected();
}

// A pad can have several transfers at once, because new pieces may be thrown before earlier ones
// have been fully paid in.
std::int64_t PlayerResources::UnderwayTo(Ref<IMoneyReceiver> target) const {
    std::int64_t sum = 0;
    for (const Transfer& transfer : transfers) sum += transfer.target == target ? transfer.left : 0;
    return sum;
}

}  // namespace sh
