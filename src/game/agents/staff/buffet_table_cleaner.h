#pragma once

#include "game/agents/staff/staff_base.h"

namespace sh {

enum class BuffetTableCleanerState {
    Begin,
    ChoosePlatesSink,
    ChooseTableSource,
    GoToPlatesSink,
    GoToCheckPoint,
    GoToTableSource,
    DropPlates,
    End,
};

/// Clears the tables, which frees their seats, and carries the dishes to be washed.
class BuffetTableCleaner : public StaffRoutine<BuffetTableCleanerState> {
public:
    float nearbyTableMaxDistance = 3;  ///< A table this close is cleared out of turn.

    void Describe(Fields& fields) override;

    /// The nearest table within reach that needs clearing.
    Ref<ItemSource> CheckNearbyTables() const;

private:
    Task<State> RunState(State current) override;
    Task<State> ChooseTableSource();
    Task<State> DropPlates();
    bool NextTableNeedsClearing();

    Ref<ItemSource> tableSource;
    Ref<ItemSink> platesSink;
};

}  // namespace sh
