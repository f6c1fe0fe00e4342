/*
 * Walks the object tree to collect what is to be drawn, and finds a viewpoint that frames a given
 * set of drawables. Visit lets drawables add themselves to a list and stops at stages, while
 * FrameAll fills a scratch list, gathers its points and leaves the fitting to Viewpoint::Framing.
 */
#include "engine/render/survey.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"

namespace sh {
namespace {

constexpr float kPortraitLens = 18;
constexpr float kPortraitRoom = 1.07f;
// With a 90 degree lens 1000 units away, the picture reaches 1000 units to each side of the
// origin.
const Viewpoint kSeesAll{.position = {0, 0, -1000}, .fieldOfView = 90, .aspect = 1, .farPlane = 2000};

void Visit(const Object& object, DrawList& list, std::vector<const Stage*>& stages) {
    for (const auto& component : object.Components()) {
        const auto* drawable = Cast<Drawable>(component.get());
        if (drawable && drawable->IsEnabled()) drawable->Draw(list);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Object& child = *object.Child(i);
        // Skips the whole branch below the child as well.
        if (!child.IsActiveSelf()) continue;
        if (const Ref<Stage> stage = child.Get<Stage>()) {
            stages.push_back(stage.Get());
        } else {
            Visit(child, list, stages);
        }
    }
}

}  // namespace

std::vector<const Stage*> Survey(const Object& root, DrawList& list) {
    std::vector<const Stage*> stages;
    Visit(root, list, stages);
    return stages;
}

Viewpoint FrameAll(const std::function<void(DrawList&)>& fill, const glm::quat& rotation, float aspect) {
    DrawList list(kSeesAll);
    fill(list);
    std::vector<Vec3> points;
    for (const auto* meshes : {&list.solids, &list.translucents}) {
        for (const PlacedMesh& placed : *meshes) {
            // Goes through the indices, so that vertices outside the placed range do not widen the
            // frame.
            for (const std::uint32_t index :
                 std::span(placed.mesh->indices).subspan(placed.range.first, placed.range.count)) {
                points.push_back(placed.instance.ToWorld(placed.mesh->vertices[index].position));
            }
        }
    }
    for (const SpriteVertex& vertex : list.spriteTriangles) points.push_back(vertex.position);

    Viewpoint viewpoint = Viewpoint::Framing(points, rotation, kPortraitLens, aspect);
    // Widened after the lens is placed, from 18 to 19.26 degrees, which leaves the margin around
    // the points.
    viewpoint.fieldOfView *= kPortraitRoom;
    return viewpoint;
}

}  // namespace sh
