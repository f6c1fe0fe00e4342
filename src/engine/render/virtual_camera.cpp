/*
 * Chooses a virtual camera each step and moves the real one to it. Shots and the brain sign up
 * with the CameraDirector as they are enabled; its Step picks the best shot and passes it to
 * CameraBrain::Show, which asks Track for the pose, blends it with the earlier one and writes it
 * to the object and its Camera.
 */
#include "engine/render/virtual_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/system.h"

namespace sh {

/// Steps the brain once everything that a shot may follow has moved.
class CameraDirector : public System {
public:
    CameraDirector() : System(Phase::Cameras) {}

    Ref<CameraBrain> brain;
    std::vector<Ref<VirtualCamera>> shots;

private:
    void Step() override {
        if (!brain) return;
        Ref<VirtualCamera> best;
        for (const Ref<VirtualCamera>& shot : shots) {
            if (!best || shot->priority > best->priority) best = shot;
            // Shots stand in the order they were enabled, and the test above lets the first of
            // equals win. This one lets the live shot take over on a tie.
            if (shot == brain->LiveCamera() && shot->priority == best->priority) best = shot;
        }
        if (best) brain->Show(*best);
    }
};

SH_COMPONENT(VirtualCamera);
SH_COMPONENT(CameraBrain);

void VirtualCamera::Describe(Fields& fields) {
    fields.Optional("follow", follow).Optional("lookAt", lookAt).Optional("priority", priority);
    fields.Optional("offset", offset).Optional("pitch", pitch).Optional("yaw", yaw).Optional("width", width);
    fields.Optional("damping", damping).Optional("fieldOfView", fieldOfView);
}

void VirtualCamera::OnEnable() {
    Use<CameraDirector>().shots.emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(Use<CameraDirector>().shots, this);
}

Viewpoint VirtualCamera::Track(float seconds) {
    if (follow) {
        const Vec3 target = follow->Position() + offset;
        // The exponential makes the lag independent of the frame rate: after 0.15 seconds at a
        // damping of 0.15, about 37% of the gap to a resting target is left. An empty centre goes
        // straight to the target.
        center = center && damping > 0 ? Lerp(target, *center, std::exp(-seconds / damping)) : target;
    }

    // A shot whose target is destroyed stays where it was.
    Viewpoint viewpoint{.position = Position(), .rotation = Owner().Rotation(), .fieldOfView = fieldOfView};
    if (center) {
        // Width 14, a 30 degree lens and the default aspect of 9 / 16 give 7 / (0.268 * 0.5625),
        // about 46.4 units.
        const float distance = width / 2 / (std::tan(glm::radians(fieldOfView) / 2) * viewpoint.aspect);
        viewpoint.rotation = FromEuler({pitch, yaw, 0});
        viewpoint.position = *center - viewpoint.Forward() * distance;
    }
    // Comes last because the direction depends on the final position.
    if (lookAt) viewpoint.rotation = LookRotation(lookAt->Position() + offset - viewpoint.position);
    return viewpoint;
}

void CameraBrain::Describe(Fields& fields) {
    fields.Optional("defaultBlendTime", defaultBlendTime);
}

void CameraBrain::Check(Problems& problems) {
    if (!Get<Camera>()) problems.Add(Origin(), "a CameraBrain needs a Camera on its object");
}

void CameraBrain::OnEnable() {
    Use<CameraDirector>().brain = this;
}

void CameraBrain::OnDisable() {
    Ref<CameraBrain>& brain = Use<CameraDirector>().brain;
    // Another brain may have taken the place since, and must keep it.
    if (brain == this) brain = nullptr;
}

void CameraBrain::Show(VirtualCamera& shot) {
    if (liveCamera != &shot) {
        liveCamera = &shot;
        // Starts the shot at its target, not where it was when last live.
        shot.center.reset();
        // The pose last shown may itself be halfway through a blend, so a change there does not
        // jump. For the first shot it is empty, and nothing is blended.
        blendFrom = shown;
        blended = 0;
    }

    Viewpoint viewpoint = shot.Track(Time::Delta());
    blended += Time::Delta();
    // With a blend time of 0 this cuts at once, and keeps smoothstep from getting two equal edges.
    if (blended >= defaultBlendTime) blendFrom.reset();
    if (blendFrom) {
        const float progress = glm::smoothstep(0.0f, defaultBlendTime, blended);
        viewpoint.position = Lerp(blendFrom->position, viewpoint.position, progress);
        viewpoint.rotation = glm::slerp(blendFrom->rotation, viewpoint.rotation, progress);
        viewpoint.fieldOfView = Lerp(blendFrom->fieldOfView, viewpoint.fieldOfView, progress);
    }

    shown = viewpoint;
    Owner().SetPosition(viewpoint.position);
    Owner().SetRotation(viewpoint.rotation);
    // Relies on the Camera that Check asks for. The viewpoint's aspect and planes are not passed
    // on.
    Get<Camera>()->fieldOfView = viewpoint.fieldOfView;
}

}  // namespace sh
