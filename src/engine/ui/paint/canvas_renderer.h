#pragma once

#include <array>

#include "engine/render/gl.h"
#include "engine/ui/paint/canvas.h"

namespace sh {

/// Sends what was drawn on a `Canvas` to OpenGL.
class CanvasRenderer {
public:
    CanvasRenderer();

    /// Draws with the blending and depth test that are set.
    void Draw(const Canvas& canvas, const Mat4& viewProjection);

private:
    std::array<gl::Shader, 3> shaders;  ///< One for each `Canvas::Fill`.
    gl::Buffer vertices;
    gl::VertexArray layout;
    gl::Texture glyphs;
    std::size_t glyphsUploaded = 0;
};

}  // namespace sh
