#pragma once

#include "engine/scene/component.h"

namespace sh {

class Animator;

/// Works out beside the player's upgrade station, stands to attention while its menu is open, and applauds purchases.
class BuffetPersonalTrainer : public Component {
public:
    Ref<Animator> animator;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override { Run(Idle()); }
    void OnStart() override;
    void OnDisable() override { StopAllRoutines(); }

    void SetInUse(bool value);
    void Cheer();
    Routine Idle();

    Vec3 originalAnimatorPosition;
    Quat originalAnimatorRotation;
    bool inUse = false;
};

}  // namespace sh
