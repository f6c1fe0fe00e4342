/*
 * Listens to the sink's signal for added items, and each time destroys the object of the sink's
 * top item and plays the feedback.
 */
#include "game/items/stacks/thrash_bin.h"

#include "engine/audio/feedback.h"
#include "game/items/stacks/item_sink.h"

namespace sh {

SH_COMPONENT(ThrashBin);

void ThrashBin::Describe(Fields& fields) {
    fields.Required("sink", sink).Required("player", player).Required("dropZone", dropZone);
}

void ThrashBin::OnStart() {
    sink->OnItemAdded.Add(this, &ThrashBin::Swallow);
}

void ThrashBin::Swallow() {
    sink->GetItem(ItemStack::kTop)->Owner().Destroy();
    player->Play();
}

}  // namespace sh
