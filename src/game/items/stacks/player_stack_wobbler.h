#pragma once

#include "engine/scene/component.h"

namespace sh {

class Item;

/// Sways the items that the player carries against the run, the higher the further. It belongs on the player.
class PlayerStackWobbler : public Component {
public:
    float maxDisplacementPer10Items = 0.1f;
    float maxSpeedToMaxWobble = 3;  ///< The speed at which the sway is at its widest.

    void Describe(Fields& fields) override;

    void Add(Ref<Item> item);
    /// Lets the item's model swing back to rest.
    void Remove(Ref<Item> item);

private:
    struct Entry {
        Ref<Item> item;
        Vec3 restPosition;
        std::optional<double> releaseTime;  ///< Set once it has left the stack.
    };

    void OnStart() override { lastPlayerPosition = Position(); }
    void OnUpdate() override;
    void DropReleased();

    std::vector<Entry> entries;
    Vec3 lastPlayerPosition;
};

}  // namespace sh
