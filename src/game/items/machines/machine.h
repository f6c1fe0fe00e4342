#pragma once

#include "engine/scene/component.h"
#include "game/items/machines/upgradeable.h"

namespace sh {

class IPricedStats;
class ParticleSystem;
enum class BoostType;

/// A machine whose pace and capacities follow the level of a stats asset, and which the machines boost speeds up.
class Machine : public Component, public IUpgradeable {
public:
    Ref<ParticleSystem> boostEffect;  ///< Plays while the boost runs.
    std::string pemvarEventId;

    void Describe(Fields& fields) override;

    /// Loads the saved level and applies it. Only the first call counts.
    void Initialize();

    void Upgrade(bool skipStatUpgrade) override;
    std::int64_t GetCurrentPrice() const override;
    std::int64_t GetCurrentOriginalPrice() const override;
    int GetCurrentLevel() const override;
    std::string GetType() const override { return pemvarEventId; }
    std::string GetSaveDataId() const override;

protected:
    void OnStart() override;

    virtual IPricedStats& Stats() const = 0;
    /// Takes over the values of the stats' current level.
    virtual void ApplyLevel() = 0;

    float speedBoost = 1;

private:
    void OnBoostChanged(BoostType type);

    bool inited = false;
};

}  // namespace sh
