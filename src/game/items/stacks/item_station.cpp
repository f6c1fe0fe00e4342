/*
 * Runs what pick-up and drop points have in common: the delayed trigger, the "full" sign and the
 * capacity label. Derived stations supply their limit through Capacity() and call SetMax and
 * RefreshCapacityText after changing the stack, as nothing here watches it. One that overrides
 * OnEnable or OnStart must call these versions too.
 */
#include "game/items/stacks/item_station.h"

#include "engine/physics/collider.h"
#include "engine/ui/world_text.h"

namespace sh {
namespace {

/// The last item lands before the sign appears above it.
constexpr float kSignDelay = 0.5f;

}  // namespace

void ItemStation::Describe(Fields& fields) {
    fields.Optional("itemStackType", itemStackType)
        .Optional("itemStackTransformType", itemStackTransformType)
        .Optional("stackColumns", itemStack.columns)
        .Optional("maxIndicator", maxIndicator)
        .Optional("capacityText", capacityText)
        .Optional("activateDelay", activateDelay);
}

void ItemStation::OnEnable() {
    const Ref<Collider> trigger = Get<Collider>();
    // A station without a collider has nothing to delay.
    if (!trigger) return;
    trigger->SetEnabled(false);
    After(activateDelay, [trigger] { trigger->SetEnabled(true); });
}

void ItemStation::OnStart() {
    SetMax(false);
    RefreshCapacityText();
}

void ItemStation::SetMax(bool full) {
    if (!maxIndicator) return;
    // A sign still waiting to appear is cancelled, or it would show up after an item had been
    // taken away.
    maxRoutine.Stop();
    if (!full) return maxIndicator->SetActive(false);
    // The height is fixed now, with incoming items included, while the root's position is read
    // when the sign appears, as it may have moved.
    maxRoutine = After(kSignDelay, [this, top = kUp * itemStack.GetStackHeight()] {
        maxIndicator->SetPosition(itemStack.Root()->Position() + top);
        maxIndicator->SetActive(true);
    });
}

void ItemStation::RefreshCapacityText() {
    if (capacityText) capacityText->SetText(fmt::format("{}/{}", itemStack.GetAllItemCount(), Capacity()));
}

void ItemStation::SetCapacity(int capacity) {
    // Capacity() returns a reference, so exchange writes the new limit and yields the old one.
    // Setting the same limit again leaves the sign alone.
    if (std::exchange(Capacity(), capacity) != capacity) SetMax(false);
    RefreshCapacityText();
}

void ItemStation::ReportUse(bool isBot) const {
    if (!isBot && tutorialEventCallback) tutorialEventCallback();
}

}  // namespace sh
