#pragma once

#include "game/items/machines/conveyor_transformer.h"

namespace sh {

class AddInitialItems;

/// Fills cups, and keeps at least half as many cups in play as its sink holds.
class DrinkFiller : public ConveyorTransformer {
public:
    Ref<Object> tapModel;  ///< Its scale shakes by several units during the work, so it is authored large.
    Ref<AddInitialItems> addInitialItemsCups;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void ApplyLevel() override;
    void OnImprovingStart(Item& input) override;
    void HandleNewCups();
};

}  // namespace sh
