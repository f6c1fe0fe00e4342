#pragma once

#include <optional>
#include <vector>

#include "game/agents/staff/staff_base.h"

namespace sh {

class ThrashBin;

enum class BaklavaServerState {
    Begin,
    GoToCheckPoint,
    ChooseTask,
    GoToIncredients,
    GetIncredients,
    GoToCookerSink,
    DropIncredients,
    GoToFoodSource,
    GetFood,
    GoToFoodSink,
    DropFood,
    ChooseTableSource,
    GoToTableSource,
    GoToThrashBin,
    DropDirtyCups,
    End,
};

/// Runs the dessert kitchen with three jobs in rotation: it feeds the cooker, takes the dishes to their counter, and
/// clears tables into the bin.
class BaklavaServer : public StaffRoutine<BaklavaServerState> {
private:
    void OnStart() override;

    Task<State> RunState(State current) override;
    Task<State> ChooseTask();
    Task<State> GoToIncredients();
    Task<State> GetIncredients();
    Task<State> DropIncredients();
    Task<State> ChooseTableSource();

    /// Moves the rotation on by one, and gives the first state of the first job that needs doing.
    std::optional<State> ChooseJob();
    bool ChooseCooker();
    bool ChooseFoodServing();
    bool ChooseTableCleaning();

    Ref<WorkerConveyor> baklavaCooker;
    Ref<ItemSource> foodSource;
    Ref<ItemSink> foodSink;
    Ref<ThrashBin> thrashBin;
    Ref<ItemSource> ingredientSource;
    Ref<ItemSource> barTableSource;
    size_t choosingIndex = 0;
    size_t sinkIndex = 0;
    std::vector<ItemType> itemsTypes;  ///< The kinds still to fetch.
};

}  // namespace sh
