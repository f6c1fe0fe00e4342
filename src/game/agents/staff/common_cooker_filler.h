#pragma once

#include <vector>

#include "game/agents/staff/staff_base.h"

namespace sh {

enum class CommonCookerFillerState {
    Begin,
    GoToCheckPoint,
    ChooseCooker,
    ChooseAndGoToIncredients,
    GetIncredients,
    GoToCookerSink,
    DropIncredients,
    End,
};

/// Reserves a cooker, fetches each of its ingredients, fills its inputs in order, and releases it.
class CommonCookerFiller : public StaffRoutine<CommonCookerFillerState> {
public:
    bool useFarms = false;  ///< Ingredients come from beds, not from machines.

    void Describe(Fields& fields) override;

protected:
    /// Asked about the first cooker offered in each cycle. Gives the seconds to wait before choosing again, or 0 to
    /// take it.
    virtual float HoldBackFrom(const WorkerConveyor& /*cooker*/) const { return 0; }

    /// What it does when the next ingredient has no source.
    virtual Task<State> WaitForSource() { return StartOver(kIdlePoll); }

private:
    /// It keeps its home area while it is disabled.
    void OnDisable() override { ReleaseCooker(); }

    Task<bool> GoTo(Vec3 position, Interrupt /*interruptCallback*/ = {}, bool addRandomPosition = true) override {
        return GoToSilently(position, addRandomPosition);
    }

    Task<State> RunState(State current) override;
    Task<State> ChooseCooker();
    Task<State> ChooseAndGoToIncredients();
    Task<State> GetIncredients();
    Task<State> DropIncredients();
    Task<State> StartOver(float delay);
    bool NextCookerIsUsable();
    void ReleaseCooker();

    Ref<WorkerConveyor> currentCooker;
    std::vector<ItemType> itemsTypes;  ///< The kinds still to fetch.
    size_t sinkIndex = 0;
    Ref<ItemSource> currentSource;
};

}  // namespace sh
