#pragma once

#include <vector>

#include "game/foundation/core/singleton.h"
#include "game/items/stacks/item_type.h"

namespace sh {

class ConveyorSource;
class ItemSink;
class ThrashBin;
class WorkerConveyor;

/// The stations that the dessert kitchen's servers work between.
class MexicanStaffManager : public SingletonMonoBehavior<MexicanStaffManager> {
public:
    std::vector<Ref<ConveyorSource>> incredientsSources;
    Ref<WorkerConveyor> baklavaCooker;
    Ref<ItemSink> baklavaSink;  ///< The counter for what that cooker makes.
    Ref<ThrashBin> thrashBin;

    void Describe(Fields& fields) override;

    Ref<ConveyorSource> GetIncredientSourceWithType(ItemType itemType) const;
};

}  // namespace sh
