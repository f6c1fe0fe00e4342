#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace sh {

class ModelAsset;

namespace gl {
class Texture;
}

/// Pictures of 3D things for the screens to show. All have premultiplied alpha, and their first row at the bottom.
class Pictures {
public:
    /// A square portrait of the model on a clear ground. The first request draws it: that leaves the target and the
    /// viewport as they were, but not the shader, the bindings, blending, depth test or scissor test.
    virtual const gl::Texture& Icon(const ModelAsset& model) = 0;

    /// What the stage `Camera` of that `view` name sees in this frame, over the whole panel; null while it is off.
    virtual const gl::Texture* View(std::string_view name) = 0;

protected:
    ~Pictures() = default;
};

/// The flat things that the `Renderer` has drawn in the world and over it: text and screens.
/// Both calls start with premultiplied blending on and face culling off, and may leave any state behind.
class Overlay {
public:
    virtual ~Overlay() = default;

    /// Draws into the main camera's picture, after the models. The depth test is on and depth is not written.
    virtual void DrawInWorld(const glm::mat4& viewProjection, Pictures& pictures) = 0;

    /// Draws over the finished world, into a target of `size` pixels that is exactly the panel. No depth, no stencil.
    virtual void DrawScreens(glm::ivec2 size, Pictures& pictures) = 0;
};

}  // namespace sh
