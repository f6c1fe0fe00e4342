#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "game/foundation/core/singleton.h"

namespace sh {

/// One kind of booster box, as the spawning manager sees it.
class IBoostManager {
public:
    virtual ~IBoostManager() = default;

    /// Puts a box at or near the point, and ends when the next one may be asked for.
    virtual Routine HandleSpawnLifetime(Vec3 spawnLocation) = 0;
};

/// Decides when and where booster boxes appear: one at a time, just ahead of a player who walks towards a spot.
class BoostSpawnManager : public SingletonMonoBehavior<BoostSpawnManager> {
public:
    struct SpawnLocation {
        Vec3 location{0};
        Ref<Object> needEnabled;  ///< The spot is closed while this is not active.
        bool inUse = false;

        void Describe(Fields& fields) { fields.Required("location", location).Optional("needEnabled", needEnabled); }
    };

    /// When the boxes of one kind come, in seconds.
    struct BoosterSettings {
        float firstInterval = 30;
        float nextInterval = 80;  ///< Counted from when the last box has gone.
        float timeVariation = 10;
        int firstLevelToSpawn = 2;

        void Describe(Fields& fields);

        /// Waits about `interval`, and not at all when that comes to nothing.
        Routine WaitAbout(float interval) const;
    };

    std::vector<SpawnLocation> spawnLocations;
    float closeEnoughDistance = 3;
    float tooCloseDistance = 1.3f;  ///< No box pops up under the player's feet.
    float approachDistance = 0.5f;  ///< How much nearer the player must come to count as approaching.
    Ref<IBoostManager> moneyBoxManager;
    BoosterSettings moneyRainSettings;
    Ref<IBoostManager> speedBoostManager;
    BoosterSettings speedBoostSettings;

    void Describe(Fields& fields) override;

    /// The open, unreserved spot nearest to the player; null when there is none.
    SpawnLocation* GetClosestFreeLocation();
    bool isPlayerCloseEnough(const SpawnLocation& spot) const;
    bool IsPlayerTooClose(const SpawnLocation& spot) const;
    /// Follows the player from call to call: true once they have come nearer without turning away in between.
    bool IsPlayerApproaching(const SpawnLocation& spot);

private:
    using Request = std::function<void(SpawnLocation&)>;

    void OnStart() override;

    Routine HandleTimer(BoosterSettings settings, Ref<IBoostManager> boostManager);
    Routine HandleSpawnQueue();
    Task<SpawnLocation*> ReserveApproachedSpot();
    Task<bool> AwaitApproach(const SpawnLocation* spot);

    std::deque<Request> spawnQueue;
    Vec3 lastPosition{0};
    Vec3 startApproachingPosition{0};
    int approachingCount = 0;
};

}  // namespace sh
