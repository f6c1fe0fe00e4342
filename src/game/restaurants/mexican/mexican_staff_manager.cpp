/*
 * Holds the dessert kitchen's stations and finds an ingredient machine by item type.
 */
#include "game/restaurants/mexican/mexican_staff_manager.h"

#include "game/agents/staff/common_staff_manager.h"
#include "game/items/machines/conveyor_source.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/thrash_bin.h"

namespace sh {

SH_COMPONENT(MexicanStaffManager);

void MexicanStaffManager::Describe(Fields& fields) {
    // BaklavaServer uses the other three without checking them, so only the sources may be left
    // out. It handles a missing source by asking again later.
    fields.Optional("incredientsSources", incredientsSources)
        .Required("baklavaCooker", baklavaCooker)
        .Required("baklavaSink", baklavaSink)
        .Required("thrashBin", thrashBin);
}

Ref<ConveyorSource> MexicanStaffManager::GetIncredientSourceWithType(ItemType itemType) const {
    return FindIngredientSource(incredientsSources, itemType);
}

}  // namespace sh
