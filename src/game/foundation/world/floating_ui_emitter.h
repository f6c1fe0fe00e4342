#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sh {

class ScreenAsset;

/// Pins a small screen item to its object, shown while the component is enabled.
class FloatingUIEmitter : public Component {
public:
    Ref<ScreenAsset> visualTreeAsset;

    void Describe(Fields& fields) override;

    void SetVisibility(bool visible);
    void SetChildVisibility(const std::string& childElementId, bool visible);
    void SetChildLabelText(const std::string& childElementId, const std::string& text);
    void SetRadialProgress(float progress);

private:
    void OnEnable() override { SetVisibility(true); }
    void OnDisable() override { SetVisibility(false); }
    void OnDestroy() override;

    /// Pins the item on first use; false in a scene that has no floating layer.
    bool Init();

    bool inited = false;
};

}  // namespace sh
