/*
 * Dresses the character for a level: each clothing object is switched on or off by its level list,
 * and the body takes the mesh and tints of a matching character entry. This happens on start,
 * after level-ups if `handleOnEvent` is set, and through SetClothes, which plays the particles
 * first.
 */
#include "game/player/character/player_clothes.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh/model_asset.h"
#include "engine/render/model.h"
#include "engine/render/particle_system.h"
#include "game/foundation/core/hub.h"
#include "game/items/stacks/carry_animation_controller.h"
#include "game/player/progress/experience_manager.h"

namespace sh {

SH_COMPONENT(PlayerClothes);

void PlayerClothesData::Describe(Fields& fields) {
    fields.Required("item", item).Required("levelsUsed", levelsUsed);
}

void PlayerCharacterData::Describe(Fields& fields) {
    fields.Required("mesh", mesh).Optional("materials", materials).Required("levelsUsed", levelsUsed);
}

void PlayerClothes::Describe(Fields& fields) {
    fields.Optional("clothes", clothes).Optional("characters", characters);
    fields.Optional("skinnedMeshRenderer", skinnedMeshRenderer);
    fields.Required("carryAnimationController", carryAnimationController).Optional("handleOnEvent", handleOnEvent);
    fields.Optional("changeClothesParticles", changeClothesParticles);
}

void PlayerClothes::OnStart() {
    HandleClothes();
    if (handleOnEvent) Hub::on<HubEvent::LevelUpEnd>(this, &PlayerClothes::HandleClothes);
}

void PlayerClothes::HandleClothes() {
    HandleClothesWithLevel(ExperienceManager::Instance->GetLevel());
}

void PlayerClothes::HandleClothesWithLevel(int level) {
    // Levels are matched exactly and are not thresholds: an entry with levels 2 and 3 is off again
    // at level 4.
    const auto isUsed = [level](const auto& entry) { return std::ranges::count(entry.levelsUsed, level) > 0; };
    for (const PlayerClothesData& piece : clothes) piece.item->SetActive(isUsed(piece));
    for (const PlayerCharacterData& character : characters) {
        // Without a matching entry the body stays as it was, and if several match, the last one
        // wins.
        if (!isUsed(character)) continue;
        skinnedMeshRenderer->model = character.mesh;
        skinnedMeshRenderer->tints = character.materials;
    }
}

void PlayerClothes::SetClothes() {
    for (const Ref<ParticleSystem>& particles : changeClothesParticles) particles->Play();
    HandleClothes();
}

Ref<Animator> PlayerClothes::GetCurrentanimator() const {
    // Read from the controller at each call, so a replaced animator is picked up without further
    // work.
    return carryAnimationController->animator;
}

void PlayerClothes::PlayAnimations(std::string_view state) const {
    GetCurrentanimator()->Play(state);
}

void PlayerClothes::SetTrigger(std::string_view trigger) const {
    GetCurrentanimator()->SetTrigger(trigger);
}

}  // namespace sh
