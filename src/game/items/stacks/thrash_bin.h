#pragma once

#include "engine/scene/component.h"

namespace sh {

class Feedback;
class ItemSink;

/// Destroys whatever lands in its sink.
class ThrashBin : public Component {
public:
    Ref<ItemSink> sink;
    Ref<Feedback> player;  ///< Played for every item.
    Ref<Object> dropZone;  ///< Where staff stand to throw things away.

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void Swallow();
};

}  // namespace sh
