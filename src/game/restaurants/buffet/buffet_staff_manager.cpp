/*
 * Registers the pizza counters and cooker and judges from their stock whether enough pizza is out.
 */
#include "game/restaurants/buffet/buffet_staff_manager.h"

#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {

SH_COMPONENT(BuffetStaffManager);

void BuffetStaffManager::Describe(Fields& fields) {
    fields.Optional("maxPizzas", maxPizzas)
        .Required("buffetTableSources", buffetTableSources)
        .Required("pizzaCooker", pizzaCooker);
}

void BuffetStaffManager::Check(Problems& problems) {
    if (buffetTableSources.empty()) problems.Add(Origin(), "buffetTableSources must start with the pizza counter");
}

bool BuffetStaffManager::HasEnoughPizza() const {
    // With 5 on the counter, 3 in the output and 6 of the ingredient, 5 + 3 + 6 / 2 = 11 exceeds
    // the default 10. With 5 of the ingredient the half rounds down to 2, and 10 is not enough.
    const int pizzasOut = buffetTableSources.at(0)->GetAllItemCount() + pizzaCooker->source->GetAllItemCount() +
                          pizzaCooker->sinkSetups.at(1).sink->GetReadyItemCount() / 2;
    return pizzasOut > maxPizzas;
}

}  // namespace sh
