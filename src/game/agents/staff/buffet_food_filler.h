#pragma once

#include "game/agents/staff/staff_base.h"

namespace sh {

enum class BuffetFoodFillerState {
    Begin,
    GoToCheckPoint,
    ChooseFoodSink,
    GoToFoodSource,
    GetFood,
    GoToFoodSink,
    DropFood,
    End,
};

/// Carries finished food to the counters, one counter at a time. What does not fit stays on its stack for later.
class BuffetFoodFiller : public StaffRoutine<BuffetFoodFillerState> {
private:
    Task<State> RunState(State current) override;
    Routine ChooseFoodSink();
    Routine DropFood();
    bool NextJobIsUsable();

    Ref<ItemSource> foodSource;
    Ref<ItemSink> foodSink;
};

}  // namespace sh
