/*
 * Keeps the walkable floor in step with the physics shapes and walks the agents over it. Changed
 * shapes only mark tiles in `damaged`; `Rebuild` later lays those tiles anew and raises
 * `revision`, by which agents notice that their paths are stale. While `opening` is set, each path
 * or floor query first rebuilds everything that is marked. After the first step, tiles are rebuilt
 * one a step, or at once where an agent needs footing.
 */
#include "engine/navigation/navigation.h"

#include <limits>

#include "engine/navigation/floor_tile.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/walking.h"

namespace sh {
namespace {

/// A tile is rebuilt when nothing on it has changed for this many frames, or when it has waited that many.
constexpr int kSettlingFrames = 2;
constexpr int kLongestWaitFrames = 60;

/// No floor is laid farther than this from the origin.
constexpr float kWorldReach = 160;

// Rounds down, so -0.5 falls in tile -1 and not 0. The clamp limits indices to -20 to 20, even for
// endless bounds.
int TileIndex(float coordinate) {
    return static_cast<int>(std::floor(std::clamp(coordinate, -kWorldReach, kWorldReach) / kFloorTileSize));
}

}  // namespace

Navigation::Navigation() : System(Phase::Navigation) {
    Physics& physics = Use<Physics>();
    for (const Shape& shape : physics.ShapesForNavigation(Extent::Everywhere())) NoteChange(shape.Bounds());
    physics.layoutChanged.Add(this, &Navigation::NoteChange);
}

std::optional<Vec3> Navigation::NearestPoint(Vec3 position, float maxDistance) {
    const SystemStopwatch systemStopwatch(spent);
    // Fetched before the library stopwatch starts, because a rebuild in here times its own library
    // calls and would be counted twice.
    const WalkableFloor& current = Floor();
    const Stopwatch stopwatch(spent.inLibrary);
    return current.NearestPoint(position, maxDistance);
}

Path Navigation::FindPath(Vec3 from, Vec3 to) {
    const SystemStopwatch systemStopwatch(spent);
    const WalkableFloor& current = Floor();
    const Stopwatch stopwatch(spent.inLibrary);
    return current.FindPath(from, to);
}

float Navigation::OpenShare(Vec3 from, Vec3 to) {
    const SystemStopwatch systemStopwatch(spent);
    const WalkableFloor& current = Floor();
    const Stopwatch stopwatch(spent.inLibrary);
    return current.OpenShare(from, to);
}

// Measures to where agents will come to stand, not to where they are. Infinite when there are
// none.
float Navigation::RoomAt(Vec3 spot, const NavAgent* besides) {
    const SystemStopwatch stopwatch(spent);
    float room = std::numeric_limits<float>::infinity();
    for (const NavAgent* agent : agents) {
        if (agent == besides || !agent->IsEnabled() || !agent->Owner().IsActive()) continue;
        room = std::min(room, glm::length(Flat(agent->Goal() - spot)));
    }
    return room;
}

void Navigation::Step() {
    const SystemStopwatch stopwatch(spent);
    Floor();
    opening = false;
    RebuildOneSettledTile();

    // Everyone is recorded before anyone walks, so what an agent sees of the others does not
    // depend on the order of the list.
    crowd.clear();
    for (NavAgent* agent : agents) {
        if (agent->Owner().IsActive()) crowd.push_back({agent, agent->Position(), agent->Velocity()});
    }
    for (const CrowdMember& member : crowd) {
        if (member.agent->IsLive()) member.agent->Walk(Time::Delta(), crowd);
    }
}

void Navigation::NoteChange(const Extent& bounds) {
    if (!IsFloor(bounds) && !IsInTheWay(bounds)) return;
    // A solid also shapes tiles that it does not touch: one that ends at x = 7.8 reaches 8.4 and
    // marks tile 1 as well as tile 0.
    const Extent reach = bounds.Grown(kFloorTileMargin);
    const std::int64_t frame = Time::Frame();
    for (int x = TileIndex(reach.min.x); x <= TileIndex(reach.max.x); ++x) {
        for (int z = TileIndex(reach.min.z); z <= TileIndex(reach.max.z); ++z) {
            damaged.try_emplace({x, z}, Damage{frame, frame}).first->second.last = frame;
        }
    }
}

void Navigation::RebuildOneSettledTile() {
    const std::int64_t frame = Time::Frame();
    const auto settled = std::ranges::find_if(damaged, [&](const auto& entry) {
        // A single change in frame 10 is built in frame 12 at the earliest; a tile that changes
        // every frame from 10 on is due in frame 70.
        return frame - entry.second.last >= kSettlingFrames || frame - entry.second.first >= kLongestWaitFrames;
    });
    if (settled != damaged.end()) Rebuild({settled->first});
}

void Navigation::RebuildAt(Vec3 position) {
    Use<Physics>().CatchUp();
    const Tile tile{TileIndex(position.x), TileIndex(position.z)};
    if (damaged.contains(tile)) Rebuild({tile});
}

void Navigation::Rebuild(const std::vector<Tile>& tiles) {
    for (const auto& [x, z] : tiles) {
        const auto solids = Use<Physics>().ShapesForNavigation(FloorTileInfluence(x, z));
        const Stopwatch stopwatch(spent.inLibrary);
        floor.SetTile(x, z, solids);
        damaged.erase({x, z});
    }
    floor.FinishChanges();
    ++revision;
}

const WalkableFloor& Navigation::Floor() {
    if (!opening) return floor;
    Use<Physics>().CatchUp();
    // The keys are copied because `Rebuild` erases from `damaged` as it goes.
    std::vector<Tile> tiles;
    tiles.reserve(damaged.size());
    for (const auto& entry : damaged) tiles.push_back(entry.first);
    if (!tiles.empty()) Rebuild(tiles);
    return floor;
}

}  // namespace sh
