#pragma once

#include "engine/render/overlay.h"
#include "engine/ui/paint/canvas_renderer.h"
#include "engine/ui/paint/icon_cache.h"

namespace sh {

class WorldSign;
class WorldText;

/// Draws the panel's screens and the signs in the world. It needs the window's OpenGL context.
class ScreenPainter : public Overlay {
public:
    bool HidesWorld() const override;
    void DrawInWorld(const glm::mat4& viewProjection, Pictures& pictures, bool onTop) override;
    void PaintScreens(glm::ivec2 size, Pictures& pictures) override;
    void DrawScreens() override;

private:
    void PaintSign(WorldSign& sign, const Mat4& viewProjection, Pictures& pictures);
    void PaintText(const WorldText& text);

    Canvas canvas;
    CanvasRenderer renderer;
    IconCache icons;
};

}  // namespace sh
