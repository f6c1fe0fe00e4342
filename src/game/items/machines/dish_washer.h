#pragma once

#include "game/items/machines/conveyor_transformer.h"

namespace sh {

/// Turns dirty plates and cups into clean ones.
class DishWasher : public ConveyorTransformer {
public:
    std::vector<Ref<Object>> hoses;  ///< Shake during the work.
    std::vector<Ref<ParticleSystem>> washingParticles;
    Ref<Item> cleanCupItem;
    Ref<Item> cleanPlateItem;

    void Describe(Fields& fields) override;

private:
    void OnImprovingStart(Item& input) override;
    void OnImprovingEnd(Item& product) override;
};

}  // namespace sh
