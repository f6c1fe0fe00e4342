#pragma once

#include "game/foundation/views/element_manager.h"

namespace sh {

/// Keeps its content clear of the screen's notches and round corners.
class SafeAreaElement : public Element {
private:
    void OnGeometryChanged() override;
};

/// Keeps the bottom of the screen free for the banner advert, by its own bottom margin.
class BannerAdSpaceElement : public InitVisualElement {
public:
    void InitInGame() override;

    /// `height` is in pixels. No room is kept for it while banners are switched off.
    void SetBannerHeight(int height);

    static float ScreenToPanelHeight(float screenHeight);

private:
    void OnGeometryChanged() override;
    void SetMargin();

    float bannerHeight = 0;
    float safeAreaHeight = 0;
};

}  // namespace sh
