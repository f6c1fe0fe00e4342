#pragma once

#include "engine/scene/component.h"

namespace sh {

class Element;

/// Shades the edges of the screen.
class VignetteUI : public Component {
public:
    void SetVignetteColor(Color color);

private:
    void OnStart() override;

    Ref<Element> vignetteElement;
};

}  // namespace sh
