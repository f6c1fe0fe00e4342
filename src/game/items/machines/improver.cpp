/*
 * Passes items one at a time from the sink to the source by way of a work spot. A single endless
 * loop awaits each item's whole trip before it looks for the next, so a trip with the default
 * duration takes 0.7 + 5 + 0.7 = 6.4 seconds.
 */
#include "game/items/machines/improver.h"

#include "engine/tween/tween.h"
#include "game/foundation/core/util.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"

namespace sh {
namespace {

constexpr float kPoll = 0.2f;
constexpr float kMoveSeconds = 0.7f;
/// How far finished items lie from the ready spot, as a share of their size.
constexpr float kScatter = 1.0f / 3;

}  // namespace

SH_COMPONENT(Improver);

void Improver::Describe(Fields& fields) {
    fields.Required("operationLocation", operationLocation)
        .Required("readyLocation", readyLocation)
        .Optional("baseDuration", baseDuration)
        .Required("sink", sink)
        .Required("source", source);
}

void Improver::OnEnable() {
    // A loop left from an earlier enabling carries on; a second one would work on items beside it.
    if (!itemLoop.IsRunning()) itemLoop = Run(HandleItems());
}

Routine Improver::HandleItems() {
    while (true) {
        if (sink->GetReadyItemCount() > 0) co_await Improve(sink->GetItem(ItemStack::kTop));
        co_await Seconds(kPoll);
    }
}

Routine Improver::Improve(Ref<Item> item) {
    co_await MoveTo(item->Owner(), operationLocation->Position(), kMoveSeconds);
    co_await Seconds(baseDuration);
    // Spreads the finished items within a third of their radius: one of radius 0.6 lands at most
    // 0.2 from the ready spot.
    const Vec3 scatter = Util::V3(Random::InsideUnitCircle()) * item->Radius() * kScatter;
    co_await MoveTo(item->Owner(), readyLocation->Position() + scatter, kMoveSeconds);
    source->AddItem(item);
}

}  // namespace sh
