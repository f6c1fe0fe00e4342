/*
 * Switches shots by moving one high priority between virtual cameras, with the others it handles
 * put back to 0. Hub events bring in and end the focus shot, and level-ups turn the main camera
 * off for their duration. The focus camera is held only while its shot lasts.
 */
#include "game/foundation/focus/camera_handler.h"

#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/foundation/core/hub.h"

namespace sh {

SH_COMPONENT(CameraHandler);

namespace {

constexpr int kLivePriority = 1000;

}  // namespace

void CameraHandler::Describe(Fields& fields) {
    fields.Required("playingCamera", playingCamera).Optional("alternativeCameras", alternativeCameras);
    fields.Optional("uiCamera", uiCamera).Optional("initialState", initialState);
}

void CameraHandler::OnCreate() {
    Instance = this;
    mainCamera = Get<Camera>();
    allCameras = alternativeCameras;
    // The playing camera goes first, to match the initial `cameraIndex` of 0.
    allCameras.insert(allCameras.begin(), playingCamera);
}

void CameraHandler::OnStart() {
    SetCameraState(initialState);
    Hub::on<HubEvent::EnterFocusCamera>(this, &CameraHandler::EnterFocus);
    Hub::on<HubEvent::ExitFocusCamera>(this, &CameraHandler::ExitFocus);
    Hub::on<HubEvent::LevelUpStart>(this, [this] { mainCamera->SetEnabled(false); });
    Hub::on<HubEvent::LevelUpEnd>(this, [this] { mainCamera->SetEnabled(true); });
}

void CameraHandler::OnUpdate() {
    if (uiCamera) uiCamera->fieldOfView = mainCamera->fieldOfView;
}

float CameraHandler::GetBlendTime() const {
    return Get<CameraBrain>()->defaultBlendTime;
}

// Both are lowered before one is raised, so that the two never compete at the live priority.
void CameraHandler::SetCameraState(CameraState state) {
    playingCamera->priority = 0;
    if (focusCamera) focusCamera->priority = 0;
    (state == CameraState::Focus && focusCamera ? focusCamera : playingCamera)->priority = kLivePriority;
}

void CameraHandler::SwitchCameraAngle() {
    cameraIndex = (cameraIndex + 1) % allCameras.size();
    // The new angle inherits the old one's priority. During a focus shot that is 0, so the shot
    // stays live and the new angle shows afterwards.
    const int priority = std::exchange(playingCamera->priority, 0);
    playingCamera = allCameras[cameraIndex];
    playingCamera->priority = priority;
}

void CameraHandler::EnterFocus(Ref<VirtualCamera> camera) {
    // Once the reference is replaced, `SetCameraState` can no longer reach the earlier shot to
    // lower it.
    if (focusCamera) focusCamera->priority = 0;
    focusCamera = camera;
    SetCameraState(CameraState::Focus);
}

void CameraHandler::ExitFocus() {
    // Must come before the reference is cleared, since it lowers the focus camera through it.
    SetCameraState(CameraState::Playing);
    focusCamera = nullptr;
}

}  // namespace sh
