/*
 * Registers the bakery's machines and answers the staff's requests for the next one, keeping the
 * turn between calls in an index member.
 */
#include "game/restaurants/bakery/bakery_staff_manager.h"

#include "game/agents/round_robin.h"
#include "game/items/machines/conveyor_transformer.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(BakeryStaffManager);

void BakeryStaffManager::Describe(Fields& fields) {
    fields.Optional("coffeeSink", coffeeSink)
        .Optional("coffeeSources", coffeeSources)
        .Optional("icecreamSink", icecreamSink)
        .Optional("icecreamCookers", icecreamCookers)
        .Optional("icecreamServerCheckpoint", icecreamServerCheckpoint);
}

Ref<ItemSource> BakeryStaffManager::GetNextCoffeeSource() {
    return NextActive(coffeeSources, coffeeSourceIndex);
}

Ref<ConveyorTransformer> BakeryStaffManager::GetNextIcecreamMaker() {
    return NextActive(icecreamCookers, icecreamCookersIndex);
}

Ref<ItemSource> BakeryStaffManager::GetNextIcecreamSource() {
    // Looks at the maker's source rather than the maker, after ruling out an empty entry. Stock
    // plays no part, so the caller has to check that the source offers something.
    const auto hasActiveOutput = [](const auto& maker) { return maker && kIsActive(maker->source); };
    const auto maker = NextInTurn(icecreamCookers, icecreamCookersIndex, hasActiveOutput, icecreamCookers.size());
    return maker ? maker->source : nullptr;
}

}  // namespace sh
