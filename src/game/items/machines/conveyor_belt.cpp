/*
 * Keeps the belt's scroll phase and writes it to the model, shifted by the belt's own offset.
 */
#include "game/items/machines/conveyor_belt.h"

#include "engine/render/model.h"
#include "engine/tween/tween.h"

namespace sh {

SH_COMPONENT(ConveyorBelt);

void ConveyorBelt::SetPosition(float newPosition) {
    // The floor makes backward movement wrap too: 4.9 gives 1.9, and -0.25 gives 1.75.
    position = 1 + newPosition - std::floor(newPosition);
    if (const Ref<Model> surface = Get<Model>()) surface->offset = instancePositionOffset + position;
}

void ConveyorBelt::Scroll(float movement, float seconds) {
    KillTweens(this);
    TweenValue(this, position, position + movement, seconds, [this](float phase) {
        SetPosition(phase);
    }).WithEase(Ease::Linear);
}

}  // namespace sh
