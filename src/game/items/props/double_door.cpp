/*
 * Counts the characters in the trigger and swings both leaves only when the count leaves zero or
 * returns to it.
 */
#include "game/items/props/double_door.h"

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/foundation/world/proximity_switches.h"

namespace sh {
namespace {

constexpr float kOpenDegrees = 90;
constexpr float kOpenSeconds = 0.5f;
constexpr float kCloseSeconds = 0.3f;

bool UsesDoors(const Collider& collider) {
    return IsPlayer(collider) || collider.Owner().tag == "Customer";
}

void SwingLeaf(Ref<Object> door, Vec3 angles, bool open) {
    KillTweens(door);
    LocalRotateTo(door, angles, open ? kOpenSeconds : kCloseSeconds).WithEase(open ? Ease::OutBack : kDefaultEase);
}

}  // namespace

SH_COMPONENT(DoubleDoor);

void DoubleDoor::OnCreate() {
    origDoorLeftRotation = doorLeft->LocalEuler();
    origDoorRightRotation = doorRight->LocalEuler();
}

void DoubleDoor::OnTriggerEnter(Collider& other) {
    if (UsesDoors(other) && ++charactersIn == 1) Swing(true);
}

void DoubleDoor::OnTriggerExit(Collider& other) {
    // A player and a customer inside make 2; when one goes the count is 1 and the doors stay open.
    if (UsesDoors(other) && --charactersIn == 0) Swing(false);
}

void DoubleDoor::Swing(bool open) {
    const Vec3 turn = open ? kUp * kOpenDegrees : Vec3(0);
    // Both targets are worked out from the recorded closed angles, so a swing cut short by the
    // next one does not shift where the doors end up.
    SwingLeaf(doorLeft, origDoorLeftRotation - turn, open);
    SwingLeaf(doorRight, origDoorRightRotation + turn, open);
}

}  // namespace sh
