#pragma once

#include <string>
#include <vector>

#include "game/foundation/core/boost_type.h"
#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/core/singleton.h"

namespace sh {

/// How strong one kind of boost is, and how long it lasts.
struct BoostData {
    BoostType type = BoostType::PlayerSpeed;
    float value = 1.5f;    ///< The multiplier while it runs.
    float duration = 300;  ///< Seconds that one activation adds.

    void Describe(Fields& fields);
};

/// Counts down the restaurant's timed boosts, and announces each change of one as `BoostChanged`.
class BoostManager : public SingletonMonoBehavior<BoostManager> {
public:
    std::vector<BoostData> boostData;
    std::string saveDataId = "BoostManager";
    bool restoreBoosts = false;  ///< Whether the countdowns survive a scene load.

    void Describe(Fields& fields) override;

    /// The kind's multiplier: exactly 1 while it does not run.
    float GetBoostValue(BoostType type) const;
    /// Adds `overrideDuration` seconds, or the kind's own duration when that is not above 0.
    void ActivateBoost(BoostType type, float overrideDuration = 0);
    void EndBoost(BoostType type);
    void EndAllBoosts();

    bool IsBoostActive(BoostType type) const { return GetBoostCurrentDuration(type) > 0; }
    /// The seconds left.
    float GetBoostCurrentDuration(BoostType type) const;
    float GetBoostOriginalDuration(BoostType type) const { return RowOf(type).duration; }
    /// The share of one activation that is left, at most 1.
    float GetBoostRemainingDurationPercentage(BoostType type) const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    BoostData RowOf(BoostType type) const;
    std::string SaveKey() const;
    void Save() const;

    SerializableDictionary<BoostType, float> currentDurations;
    bool onLevelUp = false;
};

}  // namespace sh
