#pragma once

#include "game/agents/staff/staff_base.h"

namespace sh {

enum class BuffetPlateFillerState {
    Begin,
    GoToCheckPoint,
    ChoosePlateSource,
    GoToPlateSource,
    GetPlates,
    ChoosePlateSink,
    GoToPlateSink,
    DropPlates,
    End,
};

/// A restaurant's own say in where clean plates go. Plate fillers ask the one in their scene, if there is one, in place
/// of the `CommonStaffManager`.
class ICleanPlatesSinkProvider {
public:
    virtual ~ICleanPlatesSinkProvider() = default;
    virtual Ref<ItemSink> GetNextCleanPlatesSink() = 0;
};

/// Carries clean plates to where customers take them.
class BuffetPlateFiller : public StaffRoutine<BuffetPlateFillerState> {
private:
    void OnStart() override;
    Task<State> RunState(State current) override;
    Task<State> ChoosePlateSource();
    Task<State> ChoosePlateSink();
    bool NextSourceHasPlates();

    Ref<ICleanPlatesSinkProvider> sinkProvider;
    Ref<ItemSource> plateSource;
    Ref<ItemSink> plateSink;
};

}  // namespace sh
