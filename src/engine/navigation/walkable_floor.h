#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/shape.h"

namespace sh {

/// A way over the floor.
struct Path {
    std::vector<Vec3> corners;  ///< From the start to the end, both on the floor. Empty when there is no floor.
    bool complete = false;      ///< False when the goal is shut off, and the path only leads as near as one can get.

    float Length() const;
};

/// The navigation mesh: where one can walk, in tiles that are replaced one at a time.
class WalkableFloor {
public:
    WalkableFloor();
    ~WalkableFloor();

    /// Rebuilds a tile from the solids that touch its `FloorTileInfluence`. Call `FinishChanges` after the last one.
    void SetTile(int x, int z, std::span<const Shape> solids);
    /// Closes off the scraps of floor that are boxed in by furniture, so that nobody is ever put there.
    void FinishChanges();

    std::optional<Vec3> NearestPoint(Vec3 position, float maxDistance) const;
    /// The share, from 0 to 1, of the straight line that can be walked before something is in the way.
    float OpenShare(Vec3 from, Vec3 to) const;
    /// Both ends snap to the nearest floor.
    Path FindPath(Vec3 from, Vec3 to) const;

private:
    struct Spot {
        unsigned polygon = 0;
        Vec3 position{0};
    };
    struct Detour;

    std::optional<Spot> NearestSpot(Vec3 position, float maxDistance) const;
    void CutCorners(std::vector<Vec3>& corners) const;

    std::map<std::pair<int, int>, std::vector<unsigned char>> tileData;
    std::unique_ptr<Detour> detour;
};

}  // namespace sh
