/*
 * Sends a trainer through random exercises until the upgrade menu opens, then holds it in its idle
 * pose until the menu closes. The manager's enter and exit events reach SetInUse, which stops the
 * Idle routine or starts it afresh, and Cheer reacts to upgrades only between the two. Root motion
 * is on while Idle runs, so each round first moves the model back to the place recorded in
 * OnCreate.
 */
#include "game/player/progress/buffet_personal_trainer.h"

#include "engine/animation/animator.h"
#include "engine/tween/tween.h"
#include "game/foundation/core/hub.h"
#include "game/player/progress/player_upgrade_manager.h"

namespace sh {
namespace {

constexpr float kFirstRest = 5;
constexpr float kRest = 3;
constexpr float kWalkBackDuration = 0.5f;
constexpr float kGlanceInterval = 1;
/// "RandomValue" picks an exercise from here up to 1.
constexpr float kFirstExercise = 0.11f;

}  // namespace

SH_COMPONENT(BuffetPersonalTrainer);

void BuffetPersonalTrainer::Describe(Fields& fields) {
    fields.Required("animator", animator);
}

void BuffetPersonalTrainer::OnCreate() {
    originalAnimatorPosition = animator->Owner().LocalPosition();
    originalAnimatorRotation = animator->Owner().LocalRotation();
}

void BuffetPersonalTrainer::OnStart() {
    PlayerUpgradeManager::Instance->OnEnterEvent.Add(this, [this] { SetInUse(true); });
    PlayerUpgradeManager::Instance->OnExitEvent.Add(this, [this] { SetInUse(false); });
    Hub::on<HubEvent::PlayerUpgraded>(this, &BuffetPersonalTrainer::Cheer);
}

void BuffetPersonalTrainer::SetInUse(bool value) {
    // Leaving counts only after entering, so a lone exit event does not start a second Idle beside
    // the one from OnEnable.
    const bool wasInUse = std::exchange(inUse, value);
    if (inUse) {
        StopAllRoutines();
        animator->SetFloat("RandomValue", 0);
        animator->Play("Idle");
        animator->applyRootMotion = false;
    } else if (wasInUse) {
        Run(Idle());
    }
}

void BuffetPersonalTrainer::Cheer() {
    if (inUse && !animator->IsInState("Clap")) animator->SetTrigger("StartClap");
}

Routine BuffetPersonalTrainer::Idle() {
    animator->applyRootMotion = true;
    co_await Seconds(kFirstRest);
    while (!inUse) {
        // Both tweens run together during the wait below, so the model is back in place before an
        // exercise is picked.
        LocalMoveTo(animator->Owner(), originalAnimatorPosition, kWalkBackDuration);
        LocalRotateTo(animator->Owner(), originalAnimatorRotation, kWalkBackDuration);
        co_await Seconds(kWalkBackDuration);
        animator->SetFloat("RandomValue", Random::Range(kFirstExercise, 1.0f));
        co_await Seconds(kGlanceInterval);
        animator->SetFloat("RandomValue", 0);
        while (!animator->IsInState("Idle")) co_await Seconds(kGlanceInterval);
        co_await Seconds(kRest);
    }
}

}  // namespace sh
