#pragma once

#include <vector>

#include "game/agents/staff/buffet_plate_filler.h"
#include "game/foundation/core/singleton.h"

namespace sh {

class SushiConveyor;

/// Sends sushi and plates to the belt that needs them most; of two that are alike, to the one listed first.
class SushiStaffManager : public SingletonMonoBehavior<SushiStaffManager>, public ICleanPlatesSinkProvider {
public:
    std::vector<Ref<SushiConveyor>> sushiConveyors;
    Ref<Object> buffetFillerCheckPoint;

    void Describe(Fields& fields) override;

    /// None when no belt has room for food.
    Ref<SushiConveyor> GetNextSushiConveyor() const;
    /// The next cooker in turn that has sushi ready, if any has.
    Ref<WorkerConveyor> GetNextFoodSource();
    /// It may be full.
    Ref<ItemSink> GetNextCleanPlatesSink() override;

private:
    int foodSourceIndex = 0;
};

}  // namespace sh
