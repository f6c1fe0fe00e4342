#pragma once

#include <functional>
#include <map>

#include "engine/render/passes/mesh_store.h"
#include "engine/render/passes/model_pass.h"
#include "engine/render/passes/shadow_map.h"
#include "engine/render/passes/sprite_pass.h"

namespace sh {

/// What lies behind and beneath a picture.
struct Setting {
    glm::vec4 background{0.0f};  ///< Premultiplied.
    bool onFloor = false;        ///< Whether there is a floor at y = 0 for shadows to fall on.
    PictureShare wanted;         ///< The rest of the picture is left as it was.
};

/// Turns a `DrawList` into a picture with smooth edges.
class ScenePainter {
public:
    /// Sorts the list and draws it into `picture`. `afterModels` and `afterSprites` may draw more, with the depth of
    /// the models in place, and may have this painter make a picture of another size. `meanwhile` runs once everything
    /// has been handed to the driver, while a software rasteriser is still at work on it; it must not draw into this
    /// picture.
    void Paint(DrawList& list, const Setting& setting, const gl::TextureTarget& picture,
               const std::function<void()>& afterModels = {}, const std::function<void()>& afterSprites = {},
               const std::function<void()>& meanwhile = {});

    /// Frees the working space that pictures of earlier sizes needed.
    void ForgetSizes() { canvases.clear(); }

private:
    MeshStore meshes;
    ShadowMap shadows;
    ModelPass models{meshes, shadows};
    SpritePass sprites;
    std::map<std::pair<int, int>, gl::SceneTarget> canvases;
};

}  // namespace sh
