#pragma once

#include "game/items/machines/conveyor_transformer.h"
#include "game/items/machines/recipe.h"

namespace sh {

/// Makes one dish of fixed amounts from several sinks, with nobody working it.
class Cooker : public ConveyorTransformer {
public:
    Ref<Object> combineLocation;
    Ref<Object> machine;  ///< Shakes during the work.
    Ref<ParticleSystem> cookingEffect;
    std::vector<CookerSinkSetup> cookerSinkSetups;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    bool CanReceiveResources() const { return Recipe::HasRoomForAny(cookerSinkSetups); }

private:
    void OnEnable() override { Run(Handle()); }
    void OnDisable() override;
    void SetSourceAndSinks() override;
    bool CheckIfCanStart() const override;
    void OnImprovingStart(Item& input) override;
    void OnImprovingEnd(Item& product) override;

    Routine Handle();
};

}  // namespace sh
