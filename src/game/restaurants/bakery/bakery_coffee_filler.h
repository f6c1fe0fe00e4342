#pragma once

#include "game/agents/staff/staff_base.h"

namespace sh {

enum class BakeryCoffeeFillerState {
    Begin,
    GoToCheckPoint,
    ChooseTask,
    ValidateCupSource,
    GoToCupSource,
    GetCups,
    ChooseCupSink,
    GoToCupSink,
    DropCups,
    ValidateCoffeeSource,
    GoToCoffeeSource,
    GetCoffee,
    ChooseCoffeeSink,
    GoToCoffeeSink,
    DropCoffee,
    End,
};

/// The barista. Takes turns at two jobs: coffee from the machines to the counter, and clean cups to the machines.
/// In the bakery, the `CommonStaffManager`'s plate lists hold cups.
class BakeryCoffeeFiller : public StaffRoutine<BakeryCoffeeFillerState> {
private:
    Task<State> RunState(State current) override;
    Task<State> ChooseTask();
    Task<State> ValidateSource(Ref<ItemSource> source, ItemType itemType, State fetch, State deliver);
    Task<State> ChooseCupSink();
    Task<State> ChooseCoffeeSink();
    State TryNextCupSource();
    State TryNextCoffeeSource();
    bool NextSourcesHaveWork();

    Ref<ItemSource> cupSource;
    Ref<ItemSource> coffeeSource;
    Ref<ItemSink> cupSink;
    Ref<ItemSink> coffeeSink;
    bool lastTaskCoffee = false;  ///< Also when it fetched cups only because no coffee was ready.
};

}  // namespace sh
