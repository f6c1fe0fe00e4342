#pragma once

#include "game/items/stacks/item_stack.h"

namespace sh {

class ItemSink;

/// Sends the items among its children to a sink and fetches them back, for ever.
class RenderingPlatesAnimation : public Component {
public:
    Ref<ItemSink> targetSink;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnStart() override;
    Routine Shuttle();

    ItemStack itemStack;
    RoutineHandle shuttling;
};

}  // namespace sh
