#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Scrolls the stripes of the model on its object.
class ConveyorBelt : public Component {
public:
    float instancePositionOffset = 0;  ///< Shifts this belt's stripes against its neighbours'.

    void Describe(Fields& fields) override { fields.Optional("instancePositionOffset", instancePositionOffset); }

    /// The phase, which wraps within [1, 2).
    float GetPosition() const { return position; }
    void SetPosition(float newPosition);
    void Move(float movement) { SetPosition(position + movement); }

    /// Moves on evenly for `seconds`, in place of any earlier scroll.
    void Scroll(float movement, float seconds);

private:
    float position = 0;
};

}  // namespace sh
