/*
 * Polls two providers every frame and rewrites the sign's text only when the difference between
 * them changes.
 */
#include "game/items/zones/table_counter.h"

#include "engine/ui/world_text.h"

namespace sh {

SH_COMPONENT(TableCounter);

void TableCounter::Describe(Fields& fields) {
    fields.Required("textMesh", textMesh)
        .Required("customerCountProvider", customerCountProvider)
        .Required("tableCountProvider", tableCountProvider);
}

void TableCounter::OnUpdate() {
    const int space = tableCountProvider->GetSpaceInRestaurant();
    const int customers = customerCountProvider->GetUnreservedCustomersInRestaurant();
    const int value = space - customers;
    // `lastValue` starts out empty, which equals no number, so the first update writes the text
    // even when the value is 0.
    if (std::exchange(lastValue, value) == value) return;
    if (value < 0) Log::Error("TableCounter: value = {}.  {} {}", value, space, customers);
    textMesh->SetText(fmt::format("Free tables: {}", std::max(value, 0)));
}

}  // namespace sh
