#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class Animator;
class CarryAnimationController;
class ParticleSystem;
class Stacker;

/// One stage of a `PlayerPromotion`.
struct PromtionStep {
    std::vector<Ref<Object>> toEnable;
    std::vector<Ref<Object>> toRemove;
    int threshold = 0;  ///< The step applies once money has risen more often than this.
    Ref<Animator> animator;

    void Describe(Fields& fields);
};

/// Takes a character through its promotions as money keeps coming in.
class PlayerPromotion : public Component {
public:
    std::vector<PromtionStep> promotionSteps;
    std::vector<Ref<ParticleSystem>> promotionParticles;
    Ref<CarryAnimationController> carryAnimationController;
    Ref<Stacker> stackerStaff;  ///< Taken off the character at its first promotion.

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    void OnMoneyChange(std::int64_t total);
    void Apply(const PromtionStep& step);

    std::int64_t oldValue = -1;
    std::size_t currentPromotionIndex = 0;
    int count = 0;
};

}  // namespace sh
