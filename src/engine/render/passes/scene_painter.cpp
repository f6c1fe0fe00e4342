/*
 * Paints one list in a fixed order: sorting, the shadow map, the models, the sprites, then the
 * resolve into the picture. Sorting comes first because the MeshStore joins only neighbours and
 * translucent models blend from far to near. The shadow map must be finished before the canvas is
 * bound, since it draws into targets of its own.
 */
#include "engine/render/passes/scene_painter.h"

#include <algorithm>

namespace sh {

void ScenePainter::Paint(DrawList& list, const Setting& setting, const gl::TextureTarget& picture,
                         const std::function<void()>& afterModels, const std::function<void()>& afterSprites,
                         const std::function<void()>& meanwhile) {
    if (!setting.onFloor) {
        list.casters.clear();
        list.blots.clear();
    }
    MeshStore::Group(list.casters);
    MeshStore::Group(list.solids);
    std::ranges::sort(list.translucents, std::greater(), &PlacedMesh::depth);
    shadows.Update(list, meshes);

    const glm::ivec2 size = picture.Size();
    const gl::SceneTarget& canvas = canvases.try_emplace({size.x, size.y}, size).first->second;
    canvas.Bind();
    gl::Clear(setting.background);
    models.Prepare(list, setting.onFloor);
    models.DrawSolids(list);
    meshes.HandOverNow();  // The rest is light, but the signs take a while to lay out.
    models.DrawOutlines(list);
    models.DrawTranslucents(list);
    if (afterModels) {
        gl::SetState({.blend = gl::Blend::Over, .depth = gl::Depth::Test});
        afterModels();
    }
    sprites.Draw(list);
    if (afterSprites) {
        gl::SetState({.blend = gl::Blend::Over, .depth = gl::Depth::Test});
        afterSprites();
    }
    if (meanwhile) {
        meshes.HandOverNow();  // Averaging the samples waits until they are all drawn.
        meanwhile();
    }
    // Rounding outward keeps partly covered pixels: in a picture 805 wide, shares 0.1 to 0.5
    // become 80 to 403.
    canvas.Resolve(picture, glm::floor(setting.wanted.low * glm::vec2(size)),
                   glm::ceil(setting.wanted.high * glm::vec2(size)));
}

}  // namespace sh
