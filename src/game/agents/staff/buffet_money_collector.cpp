/*
 * Sends a worker round to pick up loose money and throw it on the pile. It alternates between
 * searching and collecting until its arms are full or nothing more is found, then walks to the
 * pile and empties them piece by piece. The search result is shared through one field, which the
 * waiting and collecting states both read. The armful itself, with its trigger, belongs to the
 * collector on the same object, which is switched off during the deposit.
 */
#include "game/agents/staff/buffet_money_collector.h"

#include "engine/physics/physics.h"
#include "game/agents/staff/bot_money_collector.h"
#include "game/agents/staff/money_collector_manager.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/player/money/money.h"
#include "game/player/money/money_pile.h"

namespace sh {

SH_COMPONENT(BuffetMoneyCollector);

namespace {

constexpr float kSearchRadius = 4;
constexpr float kDepositRadius = 0.2f;
constexpr float kThrowHeight = 1.5f;
constexpr float kThrowInterval = 0.01f;

Ref<Money> FindMoneyNear(Vec3 position) {
    // Returns the first collectable piece that the query lists, which need not be the nearest.
    for (const auto& collider : Use<Physics>().OverlapSphere(position, kSearchRadius, "Money")) {
        if (const auto money = collider->Get<Money>(); money && money->IsCollectable()) return money;
    }
    return {};
}

MoneyPile& Pile() {
    return *MoneyCollectorManager::Instance->moneyPile;
}

}  // namespace

void BuffetMoneyCollector::Describe(Fields& fields) {
    StaffRoutine::Describe(fields);
    fields.Optional("maxPiecesPerCarryCapacityLevel", maxPiecesPerCarryCapacityLevel);
}

void BuffetMoneyCollector::SetCapacityLevel(int capacityLevel) {
    // Levels count from 0: with 6 pieces per level, level 2 carries 18.
    botMoneyCollector->maxPieces = maxPiecesPerCarryCapacityLevel * (capacityLevel + 1);
}

void BuffetMoneyCollector::OnCreate() {
    StaffRoutine::OnCreate();
    botMoneyCollector = Get<BotMoneyCollector>();
}

void BuffetMoneyCollector::OnUpdate() {
    carryAnimationController->SetCarryState(botMoneyCollector->Pieces() > 0);
}

Task<BuffetMoneyCollectorState> BuffetMoneyCollector::RunState(State current) {
    switch (current) {
        case State::GoToCheckPoint:
            // Turns the trigger back on in case a deposit was cut short before its end.
            botMoneyCollector->SetDisabled(false);
            co_await GoNear(Pile().depositLocation, kDepositRadius);
            co_return State::WaitForMoney;
        case State::WaitForMoney: co_await WaitForMoney(); co_return State::Collect;
        case State::Collect: co_return co_await Collect();
        case State::GoToMoneyPile:
            co_await GoNear(Pile().depositLocation, kDepositRadius);
            co_return State::DepositMoney;
        case State::DepositMoney: co_await DepositMoney(); co_return State::WaitForMoney;
        default: co_return State::End;
    }
}

Routine BuffetMoneyCollector::WaitForMoney() {
    co_await NextFrame();
    co_await GetNextLocation();
    if (!nextLocation) {
        co_await Idle([this] {
            // One search spans several frames, so a new one starts only when none is under way and
            // nothing has been found.
            if (!nextLocation && !findingNextLocation) Run(GetNextLocation());
            return static_cast<bool>(nextLocation);
        });
    }
    co_await Seconds(kPauseBeforeWalk);
}

Task<BuffetMoneyCollectorState> BuffetMoneyCollector::Collect() {
    if (nextLocation) {
        // The piece may be taken while the worker walks, even by its own trigger, and the trigger
        // may also fill its arms on the way. Either one ends the walk.
        const auto isPointless = [this] { return botMoneyCollector->IsFull() || !ValidateNextLocation(); };
        // It reaches for a piece that lies where nobody can walk, or it would go for that one for ever.
        if (co_await GoTo(nextLocation->Position(), isPointless, false)) botMoneyCollector->CollectMoney(nextLocation);
        NoteProgress();
    }
    co_await GetNextLocation();
    // A full armful goes to the pile even if more money was found. With room left it goes on
    // collecting, and with nothing in sight it deposits what it has or waits if it has nothing.
    if (botMoneyCollector->IsFull()) co_return State::GoToMoneyPile;
    if (nextLocation) co_return State::Collect;
    co_return botMoneyCollector->Pieces() > 0 ? State::GoToMoneyPile : State::WaitForMoney;
}

Routine BuffetMoneyCollector::DepositMoney() {
    co_await NextFrame();
    BotMoneyCollector& armful = *botMoneyCollector;
    if (armful.Pieces() == 0) co_return;
    // With the trigger off, no new piece joins, so the share computed below stays right.
    armful.SetDisabled(true);
    // Pieces still in the air would otherwise land on slots that have already been emptied.
    co_await Until([&] { return !armful.HasPiecesInFlight(); });

    const std::int64_t valuePerPiece = armful.Value() / armful.Pieces();
    float owedTime = 0;
    while (armful.Pieces() > 0) {
        // The division rounds down and the last piece takes the remainder: 100 in 3 pieces is
        // thrown as 33, 33 and 34.
        const std::int64_t value = armful.Pieces() == 1 ? armful.Value() : valuePerPiece;
        // The first piece takes all the experience with it.
        const std::int64_t expValue = armful.ValueWithExp();
        Pile().ThrowMoney(Position() + kUp * kThrowHeight, value, expValue);
        armful.RemovePiece(value, expValue);
        owedTime += kThrowInterval;
        // The throws are shorter than a frame, so several may share one. At 0.016 seconds a frame,
        // the first frames throw two, two and one, the leftover time being carried over.
        if (Time::Delta() <= owedTime) {
            co_await NextFrame();
            owedTime -= Time::Delta();
        }
    }
    armful.Clear();
    armful.SetDisabled(false);
}

Routine BuffetMoneyCollector::GetNextLocation() {
    // Looks around the worker first, with no wait. The listed places follow at one per frame,
    // which spreads the cost of the physics queries, and the first find ends the round.
    nextLocation = FindMoneyNear(Position());
    if (nextLocation) co_return;
    // Raised only for the part that spans frames, to keep the idle check from starting a second
    // search beside it.
    findingNextLocation = true;
    for (const Ref<Object> place : MoneyCollectorManager::Instance->moneyCheckLocations) {
        co_await NextFrame();
        if (place && place->IsActive()) nextLocation = FindMoneyNear(place->Position());
        if (nextLocation) break;
    }
    findingNextLocation = false;
}

bool BuffetMoneyCollector::ValidateNextLocation() const {
    return nextLocation && nextLocation->IsCollectable();
}

}  // namespace sh
