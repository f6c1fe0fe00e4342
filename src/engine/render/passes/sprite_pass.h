#pragma once

#include "engine/render/gl.h"

namespace sh {

class DrawList;

/// Draws particles, trails and lines, all in one call.
class SpritePass {
public:
    SpritePass();

    void Draw(const DrawList& list) const;

private:
    gl::Shader shader;
    gl::Texture atlas;
    gl::Buffer vertices;
    gl::VertexArray layout;
};

}  // namespace sh
