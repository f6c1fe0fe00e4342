/*
 * Finds the main camera and converts points between the world and screen pixels. Each conversion
 * builds a new `Viewpoint` from the object's place and the current screen size, so a move or a
 * resize counts from the next call.
 */
#include "engine/render/camera.h"

#include "engine/platform/input.h"
#include "engine/scene/scene.h"

namespace sh {

SH_COMPONENT(Camera);
SH_COMPONENT(Stage);

Ref<Camera> Camera::Main() {
    static Ref<Camera> main;
    // The camera found is kept until its `Ref` tests false; only then is the scene searched again.
    if (main) return main;
    for (const Ref<Camera>& camera : Scene::FindAll<Camera>()) {
        if (!camera->Owner().GetInParents<Stage>()) return main = camera;
    }
    return {};
}

Vec2 Camera::PixelSize() const {
    return Use<Input>().screenSize;
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    // Picture x and y are fractions and z is a depth: at 540x960, (0.5, 0.25, 10) becomes (270,
    // 240, 10).
    return GetViewpoint().WorldToPicture(point) * Vec3(PixelSize(), 1);
}

Vec3 Camera::ScreenToWorld(Vec3 screenPoint) const {
    return GetViewpoint().PictureToWorld(screenPoint / Vec3(PixelSize(), 1));
}

Ray Camera::ScreenRay(Vec2 screenPoint) const {
    return {Position(), Normalized(ScreenToWorld({screenPoint, farPlane}) - Position())};
}

Viewpoint Camera::GetViewpoint() const {
    const Vec2 size = PixelSize();
    return {Position(), Owner().Rotation(), fieldOfView, size.x / size.y, nearPlane, farPlane};
}

void Camera::Describe(Fields& fields) {
    fields.Optional("fieldOfView", fieldOfView).Optional("nearPlane", nearPlane).Optional("farPlane", farPlane);
    fields.Optional("background", background);
}

void Stage::Describe(Fields& fields) {
    fields.Required("view", view).Required("camera", camera);
}

}  // namespace sh
