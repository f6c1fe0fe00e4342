#pragma once

#include <string_view>
#include <vector>

#include "game/foundation/core/singleton.h"

namespace sh {

class Camera;
class Element;
class ScreenAsset;

/// A small screen that is pinned to an object of the world.
struct FloatingItem {
    Ref<Object> anchor;
    Ref<Element> element;
    bool isRadialProgress = false;  ///< It shows `value` as a disc, and is hidden while that is 0.
    float value = 0;
};

/// Keeps floating items centred on their objects. An object has one item at most; calls for one without do nothing.
class FloatingUI : public SingletonMonoBehavior<FloatingUI> {
public:
    /// A template with "RadialProgress" in its name is a progress disc.
    void AddFloatingItem(Ref<Object> anchor, Ref<ScreenAsset> visualAsset);
    void RemoveFloatingItem(Ref<Object> anchor);

    void SetVisibility(Ref<Object> anchor, bool visible);
    void SetChildVisibility(Ref<Object> anchor, std::string_view childElementId, bool visible);
    void SetChildLabelText(Ref<Object> anchor, std::string_view childElementId, std::string_view text);
    void SetRadialProgress(Ref<Object> anchor, float progress);

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    FloatingItem* FindItem(Ref<Object> anchor);

    std::vector<FloatingItem> floatingItems;
    Ref<Element> floatingRoot;
    Ref<Camera> mainCamera;
};

/// Fills a radial progress element to `value`: each of "Disc1" and "Disc2" covers half of the way round.
void TurnHalfDiscs(Element& disc, float value);

}  // namespace sh
