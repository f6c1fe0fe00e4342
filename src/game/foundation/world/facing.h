#pragma once

#include "engine/scene/component.h"

namespace sh {

class Camera;

/// Turns its object, level, towards a target: once in its first frame, or all the time.
class TurnToTarget : public Component {
public:
    Ref<Object> target;                  ///< The main camera, unless set.
    bool alignToTargetRotation = false;  ///< Faces against the target's own direction, wherever the target is.
    bool continuous = false;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override { Turn(); }
    void Turn();
};

/// Keeps its object parallel to the picture.
class LookAtCamera : public Component {
private:
    void OnStart() override;
    void OnLateUpdate() override;

    Ref<Camera> cameraToLookAt;
};

}  // namespace sh
