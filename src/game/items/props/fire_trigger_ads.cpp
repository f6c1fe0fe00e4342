/*
 * Polls the sink each frame and, when enough items are ready, starts Burn, which plays the
 * feedback and lights the flames one after another.
 */
#include "game/items/props/fire_trigger_ads.h"

#include "engine/animation/animator.h"
#include "engine/audio/feedback.h"
#include "engine/render/particle_system.h"
#include "game/items/stacks/item_sink.h"

namespace sh {

SH_COMPONENT(FireTriggerAds);

void FireTriggerAds::Describe(Fields& fields) {
    fields.Optional("animator", animator)
        .Required("targetSink", targetSink)
        .Optional("limitToStart", limitToStart)
        .Optional("fireParticles", fireParticles)
        .Optional("interval", interval);
}

void FireTriggerAds::OnUpdate() {
    if (!burning && targetSink->GetReadyItemCount() >= limitToStart) Run(Burn());
}

Routine FireTriggerAds::Burn() {
    // Never cleared, so the fire does not start again if the sink empties and refills.
    burning = true;
    if (animator) animator->applyRootMotion = true;
    Get<Feedback>()->Play();
    for (const Ref<ParticleSystem>& flames : fireParticles) {
        flames->Play();
        co_await Seconds(interval);
    }
}

}  // namespace sh
