#pragma once

#include "game/agents/staff/staff_base.h"

namespace sh {

class SushiConveyor;

enum class SushiFoodFillerState {
    Begin,
    GoToCheckPoint,
    ChooseFoodSink,
    GoToFoodSource,
    GetFood,
    GoToFoodSink,
    DropFood,
    End,
};

/// Carries sushi of any kind from the cookers to the belt that needs it most, and tells that belt what is on its way.
class SushiFoodFiller : public StaffRoutine<SushiFoodFillerState> {
private:
    Task<State> RunState(State current) override;
    Task<State> ChooseFoodSink();
    bool NextJobIsUsable();
    /// Has the belt count this many items as coming from this worker.
    void Promise(int items);

    Ref<SushiConveyor> sushiConveyor;
    Ref<ItemSource> foodSource;
    int promised = 0;
};

}  // namespace sh
