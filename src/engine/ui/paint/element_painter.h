#pragma once

#include "engine/render/overlay.h"
#include "engine/ui/label.h"
#include "engine/ui/paint/canvas.h"
#include "engine/ui/paint/icon_cache.h"

namespace sh {

/// Draws a tree of elements on a canvas.
class ElementPainter {
public:
    ElementPainter(Canvas& canvas, IconCache& icons, Pictures& pictures)
        : canvas(canvas), icons(icons), pictures(pictures) {}

    void Paint(const Element& top) { Paint(top, {}); }

    /// Whether it, or something in it, paints a solid ground over the whole panel.
    static bool FillsPanel(const Element& element, double displayedAt = 0);

private:
    /// What an element takes over from those above it.
    struct Context {
        bool pressed = false;
        double displayedAt = 0;
    };

    void Paint(const Element& element, Context context);
    void ApplyFlourishes(const Style& style, Vec2 size, float secondsShown);
    void PaintSurface(const Style& style, const RoundRect& whole, const RoundRect& face);
    void PaintImage(const Style& style, Rect area);
    void PaintView(const Element& element);
    void PaintText(const TextElement& element, const Rect& area);

    Canvas& canvas;
    IconCache& icons;
    Pictures& pictures;
};

}  // namespace sh
