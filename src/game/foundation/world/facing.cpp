/*
 * Turns objects in two ways: by a direction worked out from a target, or by copying the main
 * camera's rotation in the late update.
 */
#include "game/foundation/world/facing.h"

#include "engine/render/camera.h"

namespace sh {

SH_COMPONENT(TurnToTarget);
SH_COMPONENT(LookAtCamera);

void TurnToTarget::Describe(Fields& fields) {
    fields.Optional("target", target).Optional("alignToTargetRotation", alignToTargetRotation);
    fields.Optional("continuous", continuous);
}

void TurnToTarget::OnStart() {
    if (!target && Camera::Main()) target = Camera::Main()->Owner();
    Turn();
    // `OnUpdate` turns the object whenever it runs, so a single turn is had by removing the
    // component after the first.
    if (!continuous) Remove();
}

void TurnToTarget::Turn() {
    if (!target) return;
    // When aligned, only the target's direction counts: a target that faces along +z leaves this
    // object facing along -z.
    const Vec3 direction = alignToTargetRotation ? -target->Forward() : target->Position() - Position();
    Owner().SetRotation(LookRotation(Flat(direction)));
}

void LookAtCamera::OnStart() {
    cameraToLookAt = Camera::Main();
}

void LookAtCamera::OnLateUpdate() {
    if (cameraToLookAt) Owner().SetRotation(cameraToLookAt->Owner().Rotation());
}

}  // namespace sh
