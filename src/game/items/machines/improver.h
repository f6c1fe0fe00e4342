#pragma once

#include "engine/scene/component.h"

namespace sh {

class Item;
class ItemSink;
class ItemSource;

/// Keeps each item of its sink at a work spot for a while, then puts the same item on its source, full or not.
class Improver : public Component {
public:
    Ref<Object> operationLocation;
    Ref<Object> readyLocation;
    float baseDuration = 5;
    Ref<ItemSink> sink;
    Ref<ItemSource> source;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    Routine HandleItems();
    Routine Improve(Ref<Item> item);

    RoutineHandle itemLoop;
};

}  // namespace sh
