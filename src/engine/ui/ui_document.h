#pragma once

#include "engine/scene/component.h"
#include "engine/ui/panel.h"
#include "engine/ui/screen_asset.h"

namespace sh {

/// Shows a screen on the panel while the component is live.
class UiDocument : public Component {
public:
    Ref<ScreenAsset> screen;
    ScreenLayer layer = ScreenLayer::Menu;
    int order = 0;  ///< Within a layer, higher is in front.

    ~UiDocument() override;

    void Describe(Fields& fields) override;

    /// The element that fills the panel and holds the screen. It can be used from any creation step on.
    Ref<Element> Root();

private:
    void OnCreate() override { Root(); }
    void OnEnable() override { Root()->Show(); }
    void OnDisable() override;

    Ref<Element> root;
};

}  // namespace sh
