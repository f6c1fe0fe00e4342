/*
 * Subscribes to the animator on creation and turns its named event into direct calls. The
 * receivers are looked up among the target's components at each event, so one that was added later
 * is reached too.
 */
#include "game/foundation/world/animation_event_proxy.h"

#include "engine/animation/animator.h"

namespace sh {

SH_COMPONENT(AnimationEventProxy);

void AnimationEventProxy::OnCreate() {
    Get<Animator>()->onEvent.Add(this, [this](std::string_view event) {
        if (event == "SetClothes") SetClothes();
    });
}

void AnimationEventProxy::SetClothes() const {
    for (const auto& component : target->Components()) {
        if (auto* changer = dynamic_cast<IClothesChanger*>(component.get())) changer->SetClothes();
    }
}

}  // namespace sh
