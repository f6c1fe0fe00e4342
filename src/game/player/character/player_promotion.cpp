/*
 * Promotes a character by counting how often money rises, not by how much. Money events feed the
 * counter, and when it passes the current step's threshold that step is applied and the next one
 * becomes current.
 */
#include "game/player/character/player_promotion.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "game/foundation/core/hub.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/items/stacks/stacker.h"

namespace sh {

SH_COMPONENT(PlayerPromotion);

void PromtionStep::Describe(Fields& fields) {
    fields.Optional("toEnable", toEnable).Optional("toRemove", toRemove);
    fields.Required("threshold", threshold).Required("animator", animator);
}

void PlayerPromotion::Describe(Fields& fields) {
    fields.Required("promotionSteps", promotionSteps).Optional("promotionParticles", promotionParticles);
    fields.Required("carryAnimationController", carryAnimationController).Optional("stackerStaff", stackerStaff);
}

void PlayerPromotion::OnStart() {
    Hub::on<HubEvent::MoneyChange>(this, &PlayerPromotion::OnMoneyChange);
}

void PlayerPromotion::OnMoneyChange(std::int64_t total) {
    const std::int64_t before = std::exchange(oldValue, total);
    if (before < 0 || total <= before || currentPromotionIndex >= promotionSteps.size()) return;
    // `count` is not reset between steps, so thresholds are running totals and should ascend. A
    // threshold of 5 applies on the sixth rise; one event applies at most one step.
    if (++count > promotionSteps[currentPromotionIndex].threshold) Apply(promotionSteps[currentPromotionIndex++]);
}

void PlayerPromotion::Apply(const PromtionStep& step) {
    for (const Ref<Object>& object : step.toEnable) object->SetActive(true);
    // Runs after the enabling loop, so an object in both lists ends up inactive.
    for (const Ref<Object>& object : step.toRemove) object->SetActive(false);
    for (const Ref<ParticleSystem>& particles : promotionParticles) particles->Play();
    // The new animator has to be in place before the carry state is reset and refreshed on it.
    carryAnimationController->animator = step.animator;
    carryAnimationController->SetCarryState(false);
    carryAnimationController->Refresh();
    if (stackerStaff) stackerStaff->Remove();
}

}  // namespace sh
