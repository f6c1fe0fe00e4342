/*
 * Keeps a Detour navigation mesh of flat floor tiles and answers questions about it: the nearest
 * spot, how far a straight line stays open, and the path between two points. SetTile swaps single
 * tiles in and out, and FinishChanges then decides which polygons carry the walkable flag that the
 * query filter demands. The queries build on each other: FindPath snaps its ends with NearestSpot,
 * tries the straight line with OpenShare, and only then searches the polygons. Heights are
 * flattened to zero throughout.
 */
#include "engine/navigation/walkable_floor.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/navigation/floor_tile.h"

namespace sh {
namespace {

// Detour packs tile, polygon and a salt into one 32-bit reference. 2048 tiles take 11 bits and
// 1024 polygons take 10, which leaves 11 for the salt; with fewer than 10 the mesh refuses to
// initialise, so these two limits cannot grow much.
constexpr int kMostTiles = 2048;
constexpr int kMostPolygonsPerTile = 1024;
constexpr int kMostSearchNodes = 4096;
constexpr int kMostPathPolygons = 512;
constexpr int kMostPathCorners = 128;
constexpr float kSnapDistance = 64;
constexpr float kSmallestRoomArea = 6;

/// Set on every polygon while its island has not been measured.
constexpr unsigned short kUnmeasuredFlag = 2;

// The shoelace formula over x and z, with height ignored. A rectangle of 2 by 3 sums to 12 and
// gives 6, which is just enough for kSmallestRoomArea. The sign depends on the winding, hence the
// absolute value.
float Area(const dtMeshTile& tile, const dtPoly& polygon) {
    float twice = 0;
    for (int i = 0; i < polygon.vertCount; ++i) {
        const float* a = &tile.verts[polygon.verts[i] * 3];
        const float* b = &tile.verts[polygon.verts[(i + 1) % polygon.vertCount] * 3];
        twice += a[0] * b[2] - b[0] * a[2];
    }
    return std::abs(twice) / 2;
}

/// Visits all that can be reached from one polygon, and makes it walkable only when it is as large as a room.
void MeasureIsland(dtNavMesh& mesh, dtPolyRef start) {
    // Both the queue and the record of the island. It grows while it is walked, so the loop goes
    // by index.
    std::vector<dtPolyRef> island{start};
    mesh.setPolyFlags(start, kWalkableFlag);
    float area = 0;
    for (size_t i = 0; i < island.size(); ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* polygon = nullptr;
        mesh.getTileAndPolyByRefUnsafe(island[i], &tile, &polygon);
        area += Area(*tile, *polygon);
        // Links also lead across tile borders, so an island may span many tiles.
        for (unsigned link = polygon->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            const dtPolyRef neighbour = tile->links[link].ref;
            unsigned short flags = 0;
            mesh.getPolyFlags(neighbour, &flags);
            if (flags != kUnmeasuredFlag) continue;
            // Marked before it is queued, so that a polygon reached from several sides is counted
            // once.
            mesh.setPolyFlags(neighbour, kWalkableFlag);
            island.push_back(neighbour);
        }
    }
    if (area >= kSmallestRoomArea) return;
    // Without any flag the filter rejects a polygon, so no query can land on it or pass through
    // it.
    for (const dtPolyRef polygon : island) mesh.setPolyFlags(polygon, 0);
}

// The tile must be in the mesh, as it is not checked for null. Keys of tileData meet this, because
// SetTile erases those whose tile was not added.
template <class Visit>
void ForEachPolygon(const dtNavMesh& mesh, int x, int z, Visit visit) {
    const dtMeshTile* tile = mesh.getTileAt(x, z, 0);
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) visit(base | static_cast<dtPolyRef>(i), tile->polys[i]);
}

}  // namespace

float Path::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// The query keeps a pointer to the mesh, so the mesh is declared first and outlives it.
struct WalkableFloor::Detour {
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
};

WalkableFloor::WalkableFloor() : detour(std::make_unique<Detour>()) {
    const dtNavMeshParams layout{{0, 0, 0}, kFloorTileSize, kFloorTileSize, kMostTiles, kMostPolygonsPerTile};
    detour->mesh.init(&layout);
    detour->query.init(&detour->mesh, kMostSearchNodes);
    detour->filter.setIncludeFlags(kWalkableFlag);
}

WalkableFloor::~WalkableFloor() = default;

// The old tile leaves the mesh before its bytes are overwritten, and because Detour refuses to add
// a tile where one already stands. The mesh is not given ownership of the bytes, so the entry in
// tileData must stay untouched for as long as the tile is in use.
void WalkableFloor::SetTile(int x, int z, std::span<const Shape> solids) {
    dtNavMesh& mesh = detour->mesh;
    if (const dtTileRef old = mesh.getTileRefAt(x, z, 0)) mesh.removeTile(old, nullptr, nullptr);
    auto& data = tileData[{x, z}] = BuildFloorTile(x, z, solids);
    if (data.empty() || dtStatusFailed(mesh.addTile(data.data(), static_cast<int>(data.size()), 0, 0, nullptr))) {
        tileData.erase({x, z});
    }
}

// Every polygon of every tile is reset before the first island is measured. A flag left from an
// earlier round would stop the flood at a tile's border and make a large room look small.
void WalkableFloor::FinishChanges() {
    dtNavMesh& mesh = detour->mesh;
    for (const auto& [tile, data] : tileData) {
        ForEachPolygon(mesh, tile.first, tile.second,
                       [](dtPolyRef, dtPoly& polygon) { polygon.flags = kUnmeasuredFlag; });
    }
    for (const auto& [tile, data] : tileData) {
        ForEachPolygon(mesh, tile.first, tile.second, [&](dtPolyRef reference, const dtPoly& polygon) {
            // MeasureIsland changes the flags of the whole island, so its other polygons are
            // passed over here.
            if (polygon.flags == kUnmeasuredFlag) MeasureIsland(mesh, reference);
        });
    }
}

std::optional<WalkableFloor::Spot> WalkableFloor::NearestSpot(Vec3 position, float maxDistance) const {
    position = Flat(position);
    // Nearly every point asked about is on the floor or next to it, so the search starts small.
    constexpr float kFirstReach = 1;
    // With a limit of 64 the reach goes 1, 4, 16, 64.
    for (float reach = std::min(kFirstReach, maxDistance);; reach = std::min(reach * 4, maxDistance)) {
        const Vec3 half{reach, 1, reach};
        Spot spot;
        detour->query.findNearestPoly(&position.x, &half.x, &detour->filter, &spot.polygon, &spot.position.x);
        spot.position = Flat(spot.position);
        // The search covers a square, but only a hit within the circle is sure to be the nearest.
        // At reach 1, a spot at (0.9, 0.9) is 1.27 away, while an unseen one at (1.1, 0) would be
        // closer, so the search widens first.
        if (spot.polygon != 0 && glm::distance(spot.position, position) <= reach) return spot;
        if (reach >= maxDistance) return std::nullopt;
    }
}

std::optional<Vec3> WalkableFloor::NearestPoint(Vec3 position, float maxDistance) const {
    const auto spot = NearestSpot(position, maxDistance);
    return spot ? std::optional(spot->position) : std::nullopt;
}

float WalkableFloor::OpenShare(Vec3 from, Vec3 to) const {
    // Corners of paths lie exactly on polygons' corners, where a ray cannot tell which polygon it starts in.
    constexpr float kInset = 0.02f;
    const Vec3 line = Flat(to - from);
    const float length = glm::length(line);
    // Too short to be inset at both ends; such a line counts as open without a look at the floor.
    if (length <= 2 * kInset) return 1;
    const Vec3 inset = line * (kInset / length);
    const auto start = NearestSpot(from + inset, kInset);
    if (!start) return 0;
    const Vec3 end = Flat(to - inset);
    dtRaycastHit hit{};
    detour->query.raycast(start->polygon, &start->position.x, &end.x, &detour->filter, 0, &hit);
    // Detour reports a huge value when the ray reaches its end unhindered, which becomes 1 here.
    return std::min(hit.t, 1.0f);
}

Path WalkableFloor::FindPath(Vec3 from, Vec3 to) const {
    const auto start = NearestSpot(from, kSnapDistance);
    if (!start) return {};
    const auto wanted = NearestSpot(to, kSnapDistance);
    if (!wanted) return {.corners = {start->position}};
    if (OpenShare(start->position, wanted->position) >= 1) return {{start->position, wanted->position}, true};

    const dtNavMeshQuery& query = detour->query;
    // Starts with the first polygon filled in, so that a search that yields nothing still leaves a
    // corridor of one.
    std::array<dtPolyRef, kMostPathPolygons> polygons{start->polygon};
    int count = 0;
    query.findPath(start->polygon, wanted->polygon, &start->position.x, &wanted->position.x, &detour->filter,
                   polygons.data(), &count, kMostPathPolygons);
    count = std::max(count, 1);
    const dtPolyRef last = polygons[static_cast<size_t>(count - 1)];
    Vec3 end = wanted->position;
    // When the goal cannot be reached, the corridor ends at the polygon found nearest to it, and
    // the path must end inside that one.
    query.closestPointOnPoly(last, &wanted->position.x, &end.x, nullptr);

    // Also incomplete when the search runs out of nodes or the corridor does not fit its buffer.
    Path path{std::vector<Vec3>(kMostPathCorners), last == wanted->polygon};
    int corners = 0;
    query.findStraightPath(&start->position.x, &end.x, polygons.data(), count, &path.corners[0].x, nullptr, nullptr,
                           &corners, kMostPathCorners);
    path.corners.resize(static_cast<size_t>(corners));
    for (Vec3& corner : path.corners) corner.y = 0;
    CutCorners(path.corners);
    return path;
}

/// Drops the bends that the polygons' shapes, and not the furniture, put into a path.
void WalkableFloor::CutCorners(std::vector<Vec3>& corners) const {
    constexpr std::ptrdiff_t kLookAhead = 6;
    // Erasing starts behind `from`, so that iterator stays valid. If the fourth corner can be seen
    // from the first, the two between them go. The leg to the very next corner is kept without a
    // test.
    for (auto from = corners.begin(); corners.end() - from > 2; ++from) {
        auto to = from + std::min(kLookAhead, corners.end() - from - 1);
        while (to > from + 1 && OpenShare(*from, *to) < 1) --to;
        corners.erase(from + 1, to);
    }
}

}  // namespace sh
