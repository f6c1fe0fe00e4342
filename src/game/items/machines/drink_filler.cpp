/*
 * Ties the number of cups to the level of the machine: each time a level is applied, the cups are
 * topped up to half of the sink's capacity.
 */
#include "game/items/machines/drink_filler.h"

#include "game/items/machines/work_shake.h"
#include "game/items/stacks/add_initial_items.h"
#include "game/items/stacks/item_sink.h"

namespace sh {
namespace {

constexpr float kShakeStrength = 5;

}  // namespace

SH_COMPONENT(DrinkFiller);

void DrinkFiller::Describe(Fields& fields) {
    ConveyorTransformer::Describe(fields);
    fields.Required("tapModel", tapModel).Required("addInitialItemsCups", addInitialItemsCups);
}

void DrinkFiller::OnStart() {
    ConveyorTransformer::OnStart();
    ShowRing(true);
}

void DrinkFiller::ApplyLevel() {
    // The base goes first, so that the top-up sees the capacity of the new level: a sink of 8 asks
    // for 4 cups.
    ConveyorTransformer::ApplyLevel();
    HandleNewCups();
}

void DrinkFiller::HandleNewCups() {
    addInitialItemsCups->TopUpTo(sink->maxCapacity / 2);
}

void DrinkFiller::OnImprovingStart(Item& /*input*/) {
    ShakeWhileWorking(ShakeScale, tapModel, kShakeStrength, BaseDuration());
}

}  // namespace sh
