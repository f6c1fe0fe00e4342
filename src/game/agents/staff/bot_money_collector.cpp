/*
 * Gathers money pieces into a worker's arms and keeps their count, value and experience share. A
 * piece counts at once, then flies to the hand, and its model appears on the stack when it lands.
 * Each change of the value is also reported to the floor's record, so the two must change
 * together.
 */
#include "game/agents/staff/bot_money_collector.h"

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/player/money/floor_money.h"
#include "game/player/money/money.h"

namespace sh {

SH_COMPONENT(BotMoneyCollector);

namespace {

constexpr float kFlightSeconds = 0.3f;
constexpr float kHandHeight = 1.2f;

}  // namespace

void BotMoneyCollector::OnStart() {
    collectCollider = Get<Collider>();
    // If pieces were taken before this ran, clearing would lose them.
    if (currentPieces == 0) Clear();
}

void BotMoneyCollector::OnTriggerEnter(Collider& other) {
    if (IsFull()) return;
    if (const auto money = other.Get<Money>(); money && money->IsCollectable()) CollectMoney(money);
}

void BotMoneyCollector::CollectMoney(Ref<Money> money) {
    // Comes first, so that neither this trigger nor another collector that checks the flag takes
    // the piece again in flight. There is no check for room here; that is up to the caller.
    money->SetCollectable(false);
    money->StopRotation();
    currentValue += money->value;
    if (money->receiveExperience) currentValueWithExp += money->value;
    FloorMoney::Carry(Owner(), currentValue, currentValueWithExp);
    // The slot is reserved before the flight, so pieces in the air together land on different
    // models.
    Run(FlyIn(money, currentPieces++));
}

Routine BotMoneyCollector::FlyIn(Ref<Money> money, int slot) {
    ++piecesInFlight;
    const Vec3 origin = money->Position();
    const auto place = [this, money, origin](float t) {
        // The target is read anew at each step, so the piece follows a walking worker.
        money->Owner().SetPosition(Lerp(origin, Position() + kUp * kHandHeight, Clamp01(t)));
    };
    co_await Tween(this, kFlightSeconds, place).Targeting(money->Owner());
    --piecesInFlight;
    money->Destroy();
    AddToStack(slot);
}

void BotMoneyCollector::RemovePiece(std::int64_t value, std::int64_t expValue) {
    // Call this with no piece in flight, or a late landing would show the model of a slot already
    // emptied.
    if (currentPieces > 0) ShowModel(--currentPieces, false);
    currentValue = std::max<std::int64_t>(0, currentValue - value);
    if (expValue > 0) currentValueWithExp = std::max<std::int64_t>(0, currentValueWithExp - expValue);
    FloorMoney::Carry(Owner(), currentValue, currentValueWithExp);
}

void BotMoneyCollector::Clear() {
    currentPieces = 0;
    currentValue = currentValueWithExp = 0;
    FloorMoney::Carry(Owner(), 0, 0);
    for (const auto& model : moneyModels) model->SetActive(false);
}

void BotMoneyCollector::SetDisabled(bool disabled) {
    collectCollider->SetEnabled(!disabled);
}

void BotMoneyCollector::ShowModel(int index, bool shown) {
    // With 4 models and 6 pieces, slots 4 and 5 count but show nothing.
    if (index < std::ssize(moneyModels)) moneyModels[static_cast<size_t>(index)]->SetActive(shown);
}

}  // namespace sh
