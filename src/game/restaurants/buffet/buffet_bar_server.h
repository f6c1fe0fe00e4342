#pragma once

#include "game/agents/staff/staff_base.h"

namespace sh {

enum class BuffetBarServerState {
    Begin,
    GoToCheckPoint,
    ChooseCleanCupSource,
    GoToCleanCupSource,
    GetCleanCups,
    GoToCleanCupSink,
    DropCleanCups,
    ChooseDrinkCup,
    GoToDrinkCupSource,
    GetDrinkCups,
    GoToDrinkCupSink,
    DropDrinkCups,
    ChooseDirtyCupSource,
    GoToDirtyCupSource,
    ChooseDirtyCupSink,
    GoToDirtyCupSink,
    DropDirtyCups,
    End,
};

/// Keeps the bar going with three jobs in turn: dirty cups from the bar tables to be washed, clean cups to the drink
/// machine, and drinks to the counter.
class BuffetBarServer : public StaffRoutine<BuffetBarServerState> {
private:
    Task<State> RunState(State current) override;
    Task<State> ChooseDirtyCupSource();
    Task<State> ChooseCleanCupSource();
    Task<State> ChooseDrinkCup();

    Ref<ItemSource> barTableSource;
    Ref<ItemSink> dirtyCupSink;
    Ref<ItemSource> cleanCupSource;
};

}  // namespace sh
