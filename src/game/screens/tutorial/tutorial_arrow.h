#pragma once

#include "engine/scene/component.h"

namespace sh {

/// The bouncing arrow over what a tutorial step points at. It starts hidden.
class TutorialArrow : public Component {
public:
    Ref<Object> model;
    bool directionArrow = false;  ///< Bobs along its depth axis instead of up and down.

    void Describe(Fields& fields) override {
        fields.Required("model", model).Optional("directionArrow", directionArrow);
    }

    void Enable();
    void Disable();

private:
    void OnCreate() override;

    Vec3 restPosition;
};

}  // namespace sh
