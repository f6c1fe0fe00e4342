#pragma once

#include "game/agents/staff/common_cooker_filler.h"

namespace sh {

/// A cooker filler that leaves the pizza cooker alone while enough pizza is out.
class BuffetCookerFiller : public CommonCookerFiller {
private:
    float HoldBackFrom(const WorkerConveyor& cooker) const override;
    /// It keeps its cooker meanwhile.
    Task<State> WaitForSource() override;
};

}  // namespace sh
