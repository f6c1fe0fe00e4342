#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/platform/input.h"
#include "engine/scene/system.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

namespace sh {

/// Where a document lies among the others, back to front.
enum class ScreenLayer { Floating, Controls, Hud, Overlay, Menu, Status, Effects, Notice, Blocker, Transition };

/// The surface that all screens of a scene share. It keeps them laid out, and turns fingers into clicks and scrolling.
class Panel : public System {
public:
    static inline const Vec2 kSize{360, 640};
    /// How far a finger may travel from where it went down, in panel units, and still tap. A press that goes further
    /// is a drag: it runs or scrolls, and clicks nothing, even if it comes back. A trembling thumb moves a pixel or
    /// two.
    static constexpr float kTapSlop = 8;

    Panel();

    Element& Root() { return root; }

    /// Adds an empty element that fills the panel, over those of a lower layer or order.
    Ref<Element> AddDocument(ScreenLayer layer, int order);

    /// Between panel units (y down) and screen pixels (y up).
    static Vec2 FromScreen(Vec2 pixel);
    static Vec2 ToScreen(Vec2 point);

    /// Whether a finger that went down at one screen pixel and is now at another has gone beyond a tap.
    static bool IsBeyondTap(Vec2 downPixel, Vec2 pixel);

    /// Every pickable element that is shown under a point of the panel, topmost first. Beside the panel, only those
    /// that fill it.
    std::vector<Ref<Element>> PickAll(Vec2 point);

    /// The button that a tap on that point would click, if any.
    Ref<Button> ButtonAt(Vec2 point);

    /// Lets a scroll view move on by itself until it comes to rest.
    void KeepGliding(ScrollView& view);

private:
    struct Document {
        std::pair<ScreenLayer, int> depth;
        Ref<Element> element;
    };

    /// The one finger that screens follow at a time.
    struct Press {
        int finger = 0;
        Vec2 start;
        Vec2 last;
        Ref<Button> button;
        Ref<ScrollView> scrollView;
        bool travelled = false;  ///< Beyond a tap.
        bool dragging = false;   ///< Scrolling `scrollView`.
        float dragged = 0;       ///< Since the last step.
    };

    void Step() override;
    void OnSceneOpened() override { root.UpdateLayout(); }
    void OnSceneClosed() override { press.reset(); }

    void OnFinger(const FingerEvent& event);
    void BeginPress(int finger, Vec2 point);
    void MovePress(Vec2 point);
    void EndPress(Vec2 point);
    /// Collects the elements that hold every one of the points, which are at most four.
    static void Pick(Element& element, std::span<const Vec2> points, bool surfacesCount,
                     std::vector<Ref<Element>>& hits);

    Element root;
    std::vector<Document> documents;
    std::optional<Press> press;
    std::vector<Ref<ScrollView>> gliding;
};

}  // namespace sh
