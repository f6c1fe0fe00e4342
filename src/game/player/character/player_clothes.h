#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/foundation/world/animation_event_proxy.h"

namespace sh {

class Animator;
class CarryAnimationController;
class Model;
class ModelAsset;
class ParticleSystem;

/// A piece of clothing and the levels at which it is worn.
struct PlayerClothesData {
    Ref<Object> item;
    std::vector<int> levelsUsed;

    void Describe(Fields& fields);
};

/// The character's body at some levels.
struct PlayerCharacterData {
    Ref<ModelAsset> mesh;
    std::vector<Color> materials;  ///< The model's tints.
    std::vector<int> levelsUsed;

    void Describe(Fields& fields);
};

/// Dresses the player's character by level.
class PlayerClothes : public Component, public IClothesChanger {
public:
    std::vector<PlayerClothesData> clothes;
    std::vector<PlayerCharacterData> characters;
    Ref<Model> skinnedMeshRenderer;  ///< The body that `characters` change.
    Ref<CarryAnimationController> carryAnimationController;
    bool handleOnEvent = false;  ///< It changes by itself after each level-up.
    std::vector<Ref<ParticleSystem>> changeClothesParticles;

    void Describe(Fields& fields) override;

    void HandleClothes();
    void HandleClothesWithLevel(int level);
    /// Changes into the current level's outfit in a puff of particles.
    void SetClothes() override;

    Ref<Animator> GetCurrentanimator() const;
    void PlayAnimations(std::string_view state) const;
    void SetTrigger(std::string_view trigger) const;

private:
    void OnStart() override;
};

}  // namespace sh
