#pragma once

#include "game/foundation/core/tutorial_event_source.h"
#include "game/items/stacks/item_stack.h"

namespace sh {

class WorldText;

/// What pick-up and drop points share: a stack, a "full" sign, a capacity label and a trigger that wakes up late.
class ItemStation : public Component, public ITutorialEventSource {
public:
    ItemStack itemStack;
    ItemStackType itemStackType = ItemStackType::VerticalStack;
    ItemStackTransformType itemStackTransformType = ItemStackTransformType::None;
    Ref<Object> maxIndicator;
    Ref<WorldText> capacityText;
    float activateDelay = 1.5f;  ///< Seconds for which the trigger stays off after enabling.

    void Describe(Fields& fields) override;

    /// The one callback, run whenever the player uses the station.
    void AddTutorialEventListener(std::function<void()> callback) override {
        tutorialEventCallback = std::move(callback);
    }

    Ref<Item> PeekItem(int index) const { return itemStack.PeekItemFromStack(index); }

    /// Shows the "full" sign above the stack a moment from now, or hides it at once.
    void SetMax(bool full);
    void RefreshCapacityText();

    /// Changes how many items fit, and brings the sign and the label up to date.
    void SetCapacity(int capacity);

protected:
    void OnEnable() override;
    void OnStart() override;

    virtual int& Capacity() = 0;
    void ReportUse(bool isBot) const;

private:
    RoutineHandle maxRoutine;
    std::function<void()> tutorialEventCallback;
};

}  // namespace sh
