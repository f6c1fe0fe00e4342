#pragma once

#include "game/player/boosts/boost_box_manager.h"

namespace sh {

/// Runs the speed-boost boxes, and grants the boost for them and for the machine.
class SpeedBoostManager : public SingletonMonoBehavior<SpeedBoostManager, BoostBoxManager> {
public:
    SpeedBoostManager() { saveDataId = "speedboostManager"; }

    void Describe(Fields& fields) override;

    /// Lasts as long as the boost does, so that no new box comes while it runs.
    Routine HandleSpawnLifetime(Vec3 spawnLocation) override;

    /// The player drinks, and then runs faster, stacks faster and carries more. 0 gives each boost its own duration.
    void ActivateBoost(float overrideDuration);

private:
    void OnStart() override { StartManaging("SpeedBoostMenuDynamic", "SpeedBoostBox"); }

    std::string AdvertPlacement() const override { return "speedBoost-dynamic"; }
    void OnCompared(int opening, int freeOpening) const override { Log::Info("{} {}", opening, freeOpening); }
    void GrantReward() override { ActivateBoost(0); }
};

}  // namespace sh
