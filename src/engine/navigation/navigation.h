#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/stopwatch.h"
#include "engine/navigation/walkable_floor.h"
#include "engine/scene/system.h"

namespace sh {

class NavAgent;

/// One agent as the others see it during a step.
struct CrowdMember {
    NavAgent* agent;
    Vec3 position;
    Vec3 velocity;
};

/// The walkable floor and those who walk it: `Use<Navigation>()`. The floor follows the scene's solid colliders.
class Navigation : public System {
public:
    Navigation();

    /// The nearest point of the floor, if there is one that close.
    std::optional<Vec3> NearestPoint(Vec3 position, float maxDistance);
    /// Both ends snap to the nearest floor.
    Path FindPath(Vec3 from, Vec3 to);
    /// The share of a straight line over the floor, from 0 to 1, that comes before the first thing in the way.
    float OpenShare(Vec3 from, Vec3 to);
    /// How far a spot is, over the floor's plane, from where the nearest other agent will come to stand. Infinite when
    /// there is no other.
    float RoomAt(Vec3 spot, const NavAgent* besides);

    /// Grows whenever the floor changes; a path found before may then be blocked, or no longer the best.
    int Revision() const { return revision; }
    const TimeSpent& Spent() const { return spent; }
    /// Times some work of the navigation that is done outside this class.
    [[nodiscard]] SystemStopwatch Timed() { return SystemStopwatch(spent); }

    void Step() override;
    void OnSceneClosed() override { opening = true; }

private:
    friend class NavAgent;

    using Tile = std::pair<int, int>;

    /// The frames in which a tile that awaits rebuilding was first and last touched.
    struct Damage {
        std::int64_t first;
        std::int64_t last;
    };

    void NoteChange(const Extent& bounds);
    void RebuildOneSettledTile();
    void RebuildAt(Vec3 position);
    void Rebuild(const std::vector<Tile>& tiles);
    const WalkableFloor& Floor();

    WalkableFloor floor;
    std::map<Tile, Damage> damaged;
    bool opening = true;  ///< Until a scene's first step, changes are taken in all at once.
    int revision = 0;
    std::vector<NavAgent*> agents;
    std::vector<CrowdMember> crowd;
    TimeSpent spent;
};

}  // namespace sh
