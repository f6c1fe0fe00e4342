#pragma once

#include <string>

#include "engine/render/viewpoint.h"
#include "engine/scene/component.h"

namespace sh {

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< Of length 1.
};

/// Looks along its object's +z. It needs no window. While the main camera is disabled, the world is not drawn.
///
/// A screen point is in pixels from the bottom left, with the depth in front of the camera as its z.
class Camera : public Component {
public:
    float fieldOfView = 30;  ///< Vertical, in degrees.
    float nearPlane = 1;
    float farPlane = 300;
    Color background = Color::Hex(0x8FD3F4);  ///< Only the main camera has one; a `Stage` is clear.

    /// The scene's first camera that is not on a `Stage`, enabled or not.
    static Ref<Camera> Main();

    Vec2 PixelSize() const;
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 screenPoint) const;
    Ray ScreenRay(Vec2 screenPoint) const;
    Viewpoint GetViewpoint() const;

    void Describe(Fields& fields) override;
};

/// Takes its object and all below it out of the world, into a 3D view of their own that the screens can show.
class Stage : public Component {
public:
    std::string view;  ///< The name by which a screen element asks for the picture.
    Ref<Camera> camera;

    void Describe(Fields& fields) override;
};

}  // namespace sh
