/*
 * Runs two endless effects: a looping scale tween on the cloud, and a routine that drops copies of
 * the droplet, each destroyed when its fall ends.
 */
#include "game/items/props/rain_cloud.h"

#include "engine/tween/tween.h"
#include "game/foundation/core/util.h"

namespace sh {
namespace {

constexpr float kWiggleDelay = 0.5f;

}  // namespace

SH_COMPONENT(RainCloud);

void RainCloud::Describe(Fields& fields) {
    fields.Required("droplet", droplet)
        .Optional("spawnRadius", spawnRadius)
        .Optional("spawnRate", spawnRate)
        .Optional("fallDistance", fallDistance)
        .Optional("fallSpeed", fallSpeed)
        .Optional("cloudModel", cloudModel)
        .Optional("cloudWiggleInterwal", cloudWiggleInterwal)
        .Optional("cloudScaleStregth", cloudScaleStregth);
}

void RainCloud::OnEnable() {
    // Enabling again must not start a second loop beside a running one, which would double the
    // rain.
    if (!raining.IsRunning()) raining = Run(Rain());
}

void RainCloud::OnStart() {
    if (!cloudModel) return;
    // With the defaults one stretch lasts 2 / 2.2 / 0.5, about 1.8 seconds, and Yoyo takes as long
    // on the way back.
    ScaleTo(cloudModel, cloudModel->LocalScale() * cloudScaleStregth, 2 / spawnRate / cloudWiggleInterwal)
        .After(kWiggleDelay)
        .Loop(kForever, LoopType::Yoyo);
}

Routine RainCloud::Rain() {
    const auto depth = static_cast<float>(fallDistance);
    while (true) {
        co_await Seconds(1 / spawnRate);
        const Vec3 start = Position() + Util::V3(Random::InsideUnitCircle()) * spawnRadius;
        const Ref<Object> drop = droplet->Clone(start, LookRotation(Random::InsideUnitSphere()), Owner());
        // Only the height changes, so the drop falls straight down.
        MoveTo(drop, {start.x, -depth, start.z}, depth / fallSpeed).WithEase(Ease::Linear).OnComplete(drop, [drop] {
            drop->Destroy();
        });
    }
}

}  // namespace sh
