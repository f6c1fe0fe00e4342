#pragma once

#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace sh {

/// Bobs its object up and down for as long as it is enabled.
class IdleMoving : public Component {
public:
    enum class MoveType { UpDown };

    MoveType moveType = MoveType::UpDown;
    Ease easeType = Ease::InOutSine;
    float loopDuration = 3;  ///< Seconds for each way.
    float intensity = 1;     ///< The height of the bob, which grows with the object's scale.

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { originalLocalPosition = Owner().LocalPosition(); }
    void OnEnable() override;
    void OnDisable() override;

    Vec3 originalLocalPosition;
};

}  // namespace sh
