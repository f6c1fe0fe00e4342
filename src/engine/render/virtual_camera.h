#pragma once

#include <optional>

#include "engine/render/viewpoint.h"
#include "engine/scene/component.h"

namespace sh {

/// A shot that the `CameraBrain` can show. Without `follow` it is taken from its own object's pose.
class VirtualCamera : public Component {
public:
    Ref<Object> follow;  ///< Kept in the middle of the picture. It may be the camera's own object.
    Ref<Object> lookAt;  ///< Turned to, wherever the shot is taken from.
    int priority = 0;
    Vec3 offset{0};  ///< Added to the position of either target.
    float pitch = 50;
    float yaw = 0;
    float width = 14;        ///< Units across the screen at the followed point.
    float damping = 0.15f;   ///< Seconds by which the shot trails a steadily moving target.
    float fieldOfView = 30;  ///< Vertical, in degrees.

    void Describe(Fields& fields) override;

private:
    friend class CameraBrain;

    void OnEnable() override;
    void OnDisable() override;

    Viewpoint Track(float seconds);

    std::optional<Vec3> center;  ///< The damped target; empty until the shot goes live.
};

/// Moves the `Camera` on its object to the enabled virtual camera of the highest priority, blending at each change.
/// Of equal priorities the one already live stays, else the one enabled first wins.
class CameraBrain : public Component {
public:
    float defaultBlendTime = 0.8f;

    Ref<VirtualCamera> LiveCamera() const { return liveCamera; }

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

private:
    friend class CameraDirector;

    void OnEnable() override;
    void OnDisable() override;

    void Show(VirtualCamera& shot);

    Ref<VirtualCamera> liveCamera;
    std::optional<Viewpoint> shown;
    std::optional<Viewpoint> blendFrom;
    float blended = 0;  ///< Seconds into the blend.
};

}  // namespace sh
