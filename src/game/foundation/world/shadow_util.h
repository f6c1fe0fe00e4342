#pragma once

#include "engine/scene/component.h"

namespace sh {

/// Switches the shadow of its object's model by the build's `useItemShadows`, or to a state of its own.
class ShadowUtil : public Component {
public:
    bool forceUseShadow = false;
    bool forceShadowState = true;

    void Describe(Fields& fields) override;

    void SetShadow(bool state);

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace sh
