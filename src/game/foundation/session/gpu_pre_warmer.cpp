/*
 * Puts one virtual camera above the others when the scene starts, then has that camera's owner and
 * its own destroyed half a second later.
 */
#include "game/foundation/session/gpu_pre_warmer.h"

#include "engine/render/virtual_camera.h"

namespace sh {

SH_COMPONENT(GpuPreWarmer);

void GpuPreWarmer::Describe(Fields& fields) {
    fields.Required("virtualCamera", virtualCamera);
}

void GpuPreWarmer::OnStart() {
    constexpr int kAboveAllOthers = 100'000;
    constexpr float kWarmUpTime = 0.5f;
    virtualCamera->priority = kAboveAllOthers;
    virtualCamera->Owner().Destroy(kWarmUpTime);
    Owner().Destroy(kWarmUpTime);
}

}  // namespace sh
