#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Something that has to act at the moment of an animation at which the player changes clothes.
class IClothesChanger {
public:
    virtual ~IClothesChanger() = default;
    virtual void SetClothes() = 0;
};

/// Sits beside an animator, and passes its "SetClothes" event on to every `IClothesChanger` of another object.
class AnimationEventProxy : public Component {
public:
    Ref<Object> target;

    void Describe(Fields& fields) override { fields.Required("target", target); }

    void SetClothes() const;

private:
    void OnCreate() override;
};

}  // namespace sh
