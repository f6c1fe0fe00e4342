#pragma once

#include "game/agents/staff/staff_base.h"

namespace sh {

class BotMoneyCollector;
class Money;

enum class BuffetMoneyCollectorState { Begin, GoToCheckPoint, WaitForMoney, Collect, GoToMoneyPile, DepositMoney, End };

/// Picks up the money that customers leave on the floor, and throws it onto the restaurant's pile.
class BuffetMoneyCollector : public StaffRoutine<BuffetMoneyCollectorState> {
public:
    int maxPiecesPerCarryCapacityLevel = 10;

    void Describe(Fields& fields) override;
    void SetCapacityLevel(int capacityLevel) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    Task<State> RunState(State current) override;
    Routine WaitForMoney();
    Task<State> Collect();
    Routine DepositMoney();

    /// Looks around itself, and then at one check location a frame.
    Routine GetNextLocation();
    /// Whether the piece it is heading for is still there to be taken.
    bool ValidateNextLocation() const;

    Ref<BotMoneyCollector> botMoneyCollector;
    Ref<Money> nextLocation;
    bool findingNextLocation = false;
};

}  // namespace sh
