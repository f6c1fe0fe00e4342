#pragma once

#include <vector>

#include "game/foundation/core/singleton.h"

namespace sh {

class Camera;
class VirtualCamera;

enum class CameraState { Playing, Focus };

/// Decides which virtual camera is live: the playing one, or the shot that `EnterFocusCamera` asked for.
/// It sits on the object of the main camera.
class CameraHandler : public SingletonMonoBehavior<CameraHandler> {
public:
    Ref<VirtualCamera> playingCamera;
    std::vector<Ref<VirtualCamera>> alternativeCameras;  ///< Further playing angles, for the developer menu.
    Ref<Camera> uiCamera;                                ///< Kept at the main camera's lens.
    CameraState initialState = CameraState::Playing;

    void Describe(Fields& fields) override;

    /// `Focus` without a focus camera keeps the playing one live.
    void SetCameraState(CameraState state);

    /// Goes on to the next playing angle.
    void SwitchCameraAngle();

    /// The seconds that a move from one camera to another takes.
    float GetBlendTime() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void EnterFocus(Ref<VirtualCamera> camera);
    void ExitFocus();

    Ref<Camera> mainCamera;
    Ref<VirtualCamera> focusCamera;
    std::vector<Ref<VirtualCamera>> allCameras;
    std::size_t cameraIndex = 0;
};

}  // namespace sh
