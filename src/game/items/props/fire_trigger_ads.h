#pragma once

#include "engine/scene/component.h"

namespace sh {

class Animator;
class ItemSink;
class ParticleSystem;

/// Catches fire, once, when a sink has filled up. It plays the prepared effect of its own object.
class FireTriggerAds : public Component {
public:
    Ref<Animator> animator;
    Ref<ItemSink> targetSink;
    int limitToStart = 7;
    std::vector<Ref<ParticleSystem>> fireParticles;
    float interval = 0.1f;  ///< Seconds from one flame to the next.

    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
    Routine Burn();

    bool burning = false;
};

}  // namespace sh
