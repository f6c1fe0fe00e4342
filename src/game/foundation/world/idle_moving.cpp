/*
 * Starts an endless tween between the position recorded at creation and a point above it, and
 * kills it when the component is disabled.
 */
#include "game/foundation/world/idle_moving.h"

#include "engine/tween/tween.h"

namespace sh {

SH_COMPONENT(IdleMoving);

void IdleMoving::Describe(Fields& fields) {
    fields.Optional("intensity", intensity).Optional("loopDuration", loopDuration);
    fields.Optional("easeType", easeType).Optional("moveType", moveType);
}

void IdleMoving::OnEnable() {
    // Disabling stops the bob wherever it is; without this reset the next one would start from
    // there and its lower end would creep up.
    Owner().SetLocalPosition(originalLocalPosition);
    const Vec3 top = originalLocalPosition + kUp * intensity * Owner().Scale().y;
    LocalMoveTo(Owner(), top, loopDuration).WithEase(easeType).Loop(kForever, LoopType::Yoyo);
}

void IdleMoving::OnDisable() {
    KillTweens(Owner());
}

}  // namespace sh
