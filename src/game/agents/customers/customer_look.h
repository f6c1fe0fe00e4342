#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sh {

class Model;
class ModelAsset;

/// Gives each new customer a skin, hair and clothes of their own.
class CustomerLook : public Component {
public:
    Ref<Model> head;
    Ref<Model> hair;
    Ref<Model> glasses;
    Ref<Model> torso;
    std::vector<Ref<Model>> arms;
    std::vector<Ref<Model>> legs;
    Ref<Object> rightHand;
    Ref<ModelAsset> fatMesh;  ///< Its torso after a meal.

    /// What to choose from. An entry that is listed twice is twice as likely.
    std::vector<Ref<ModelAsset>> hairStyles;
    std::vector<Color> skins;
    std::vector<Color> hairColors;
    std::vector<Color> tops;
    std::vector<Color> stripes;
    std::vector<Color> trousers;
    std::vector<Color> shoes;
    float glassesChance = 0.2f;
    float stripeChance = 0.5f;

    void Describe(Fields& fields) override;

    // Each replaces a random choice by the one that is `turn` places on in its list.
    void SetHairStyle(int turn);
    void SetTop(int turn);

    void ShowFull();

private:
    void OnCreate() override;
};

}  // namespace sh
