/*
 * Moves items one at a time from its own stack to the sink until none is ready, rests, then
 * fetches them back the same way.
 */
#include "game/items/props/rendering_plates_animation.h"

#include "game/items/stacks/item_sink.h"

namespace sh {
namespace {

constexpr float kItemInterval = 0.2f;
constexpr float kRest = 0.7f;

}  // namespace

SH_COMPONENT(RenderingPlatesAnimation);

void RenderingPlatesAnimation::Describe(Fields& fields) {
    fields.Required("targetSink", targetSink);
}

void RenderingPlatesAnimation::OnEnable() {
    if (!shuttling.IsRunning()) shuttling = Run(Shuttle());
}

void RenderingPlatesAnimation::OnStart() {
    itemStack.Init(Owner(), ItemStackType::VerticalStack, ItemStackTransformType::BezierJump);
    for (const Ref<Object>& child : Owner().Children()) {
        if (const Ref<Item> item = child->Get<Item>()) itemStack.AddItemToStack(item, ItemStack::kTop, true);
    }
}

Routine RenderingPlatesAnimation::Shuttle() {
    // Gives OnStart time to set up and fill the stack before the first item is taken.
    co_await Seconds(kItemInterval);
    while (true) {
        while (itemStack.GetReadyItemCount() > 0) {
            targetSink->AddItem(true, itemStack.RemoveItemFromStack(ItemStack::kTop));
            co_await Seconds(kItemInterval);
        }
        // With the 0.2 after the last item this makes 0.9 seconds before the way back. The rests
        // also keep the loop from spinning when there are no items at all.
        co_await Seconds(kRest);
        while (targetSink->GetReadyItemCount() > 0) {
            itemStack.AddItemToStack(targetSink->GetItem(ItemStack::kTop));
            co_await Seconds(kItemInterval);
        }
        co_await Seconds(kRest);
    }
}

}  // namespace sh
