#pragma once

#include "game/agents/staff/staff_base.h"

namespace sh {

class ConveyorTransformer;

enum class BakeryIcecreamServerState {
    Begin,
    GoToCheckPoint,
    ChooseIcecreamCooker,
    GoToIncredients,
    GetIncredients,
    GoToCookerSink,
    DropIncredients,
    ChooseIcecreamSink,
    ChooseIcecreamSource,
    GoToIcecreamSource,
    GetIcecream,
    GoToIcecreamSink,
    DropIcecream,
    End,
};

/// Brings cones to an ice-cream maker, then ice creams to the counter, and starts again.
/// When the makers keep it waiting long at one of these jobs, it turns to the other.
class BakeryIcecreamServer : public StaffRoutine<BakeryIcecreamServerState> {
private:
    void OnStart() override;
    Task<bool> GoTo(Vec3 position, Interrupt interruptCallback = {}, bool addRandomPosition = true) override;

    Task<State> RunState(State current) override;
    Task<State> ChooseIcecreamCooker();
    Routine GetIncredients();
    Task<State> ChooseIcecreamSource();
    Routine DropIcecream();
    /// Idles like `Idle`, but gives up with false after a while.
    Task<bool> IdleAWhile(Interrupt findsWork);
    bool NextMakerHasRoom();
    bool NextOutputHasIcecream();
    bool CounterHasRoom();

    Ref<ItemSource> icecreamConeSource;
    Ref<ConveyorTransformer> currentCooker;
    Ref<ItemSource> icecreamSource;
    Ref<ItemSink> icecreamSink;
};

}  // namespace sh
