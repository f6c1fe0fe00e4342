#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Two doors that stand open while the player or a customer is in the trigger.
class DoubleDoor : public Component {
public:
    Ref<Object> doorLeft;
    Ref<Object> doorRight;

    void Describe(Fields& fields) override { fields.Required("doorLeft", doorLeft).Required("doorRight", doorRight); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnCreate() override;
    void Swing(bool open);

    int charactersIn = 0;
    Vec3 origDoorLeftRotation;
    Vec3 origDoorRightRotation;
};

}  // namespace sh
