#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "engine/render/viewpoint.h"

namespace sh {

class ModelAsset;

namespace gl {
class Texture;
}

/// Pictures of 3D things for the screens to show. All have premultiplied alpha.
class Pictures {
public:
    /// How far an icon's picture reaches beyond its model on each side, as a share of the model's square.
    static constexpr float kIconMargin = 1.0f / 24;

    /// What a stage's camera sees, over the whole panel and with its first row at the bottom.
    struct StageView {
        const gl::Texture& picture;
        PictureShare drawn;  ///< The rest of the picture is not to be shown.
    };

    /// A square portrait of the model, outlined on a clear ground. The first request draws it: that leaves the target
    /// and the viewport as they were, but not the shader, the bindings, blending, depth test or scissor test.
    virtual const gl::Texture& Icon(const ModelAsset& model) = 0;

    /// The stage of that `view` name in this frame; nothing while it is off or empty.
    virtual std::optional<StageView> View(std::string_view name) = 0;

protected:
    ~Pictures() = default;
};

/// The flat things that the `Renderer` has drawn in the world and over it: text and screens.
/// The drawing calls start with premultiplied blending on and face culling off, and may leave any state behind.
/// In each frame, if the world is drawn, `DrawInWorld` comes first, for the hidden signs and then for those on top;
/// then `PaintScreens` and `DrawScreens`.
class Overlay {
public:
    virtual ~Overlay() = default;

    /// Whether the screens leave nothing of the world to be seen.
    virtual bool HidesWorld() const = 0;

    /// Draws into the main camera's picture, after the models. The depth test is on and depth is not written.
    /// The signs that models hide come before the particles, trails and lines; those on top come after them.
    virtual void DrawInWorld(const glm::mat4& viewProjection, Pictures& pictures, bool onTop) = 0;

    /// Lays out the screens for a target of `size` pixels. It draws nothing, except icons that are asked for the first
    /// time, so it can be done while the world is still being drawn.
    virtual void PaintScreens(glm::ivec2 size, Pictures& pictures) = 0;

    /// Draws what `PaintScreens` laid out over the finished world, into a target that is exactly the panel. No depth,
    /// no stencil.
    virtual void DrawScreens() = 0;
};

}  // namespace sh
