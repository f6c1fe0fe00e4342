/*
 * Turns the solids around one square of floor into Detour tile data by way of a small grid of
 * cells. `BuildFloorTile` has the grid painted open where there is floor and shut where something
 * blocks a walker, lets Recast cut the open cells into polygons, and packs those for Detour.
 * `FloorTileInfluence` gives the bounds from which the solids must be gathered.
 */
#include "engine/navigation/floor_tile.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/walking.h"

namespace sh {
namespace {

constexpr int kCellsPerTile = 64;
// This is 8 / 64 = 0.125, so a grid is 68 cells across, and that of tile (0, 0) starts at -0.25.
constexpr float kCellSize = kFloorTileSize / kCellsPerTile;
constexpr int kBorderCells = 2;  // Recast needs to see a little of the neighbours to join up with them.
constexpr int kCellsAcross = kCellsPerTile + 2 * kBorderCells;
constexpr float kCellHeight = 0.25f;
constexpr float kOutlineError = 1.0f;  // In cells.
constexpr int kCornersPerPolygon = 6;
static_assert(kFloorTileMargin >= kWalkerClearance + kBorderCells * kCellSize);

/// Which cells of a tile and its border can be stood on.
class Cells {
public:
    Cells(int tileX, int tileZ)
        : corner(Vec3(tileX, 0, tileZ) * kFloorTileSize - Vec3(kBorderCells, 0, kBorderCells) * kCellSize) {}

    /// Sets the cells in which a post of this radius, standing from `bottom` to `top`, touches the shape.
    void Paint(const Shape& shape, float bottom, float top, float radius, bool open) {
        // Most of the work is whole floors and walls, which fill their bounds.
        const bool fillsBounds = shape.kind == Shape::Kind::Box && shape.rotation == Quat(1, 0, 0, 0);
        const Extent core = shape.Bounds();
        const Extent bounds = core.Grown(radius);
        const int lastX = Index(bounds.max.x - corner.x);
        const int lastZ = Index(bounds.max.z - corner.z);
        for (int z = Index(bounds.min.z - corner.z); z <= lastZ; ++z) {
            for (int x = Index(bounds.min.x - corner.x); x <= lastX; ++x) {
                if (cells[z][x] == open) continue;
                const Vec3 middle = corner + Vec3(x + 0.5, 0, z + 0.5) * kCellSize;
                // A middle inside the footprint of an unturned box settles the matter without the
                // capsule test. Cells in the rim that `radius` adds still take it.
                const bool within = fillsBounds && core.Overlaps({middle - kUp * kHeadroom, middle + kUp * kHeadroom});
                if (within || Overlaps(Shape::Capsule(middle + kUp * bottom, middle + kUp * top, radius), shape))
                    cells[z][x] = open;
            }
        }
    }

    bool IsOpen(int x, int z) const { return cells[z][x]; }

    const Vec3 corner;

private:
    // Clamping before the cast keeps far-off bounds on the grid: an offset of 1 gives cell 8, -5
    // gives 0 and 100 gives 67. The overlap test then decides about those edge cells.
    static int Index(float offset) {
        return static_cast<int>(std::clamp(offset / kCellSize, 0.0f, kCellsAcross - 1.0f));
    }

    std::array<std::array<bool, kCellsAcross>, kCellsAcross> cells{};
};

Cells FindOpenCells(int x, int z, std::span<const Shape> solids) {
    Cells cells(x, z);
    for (const Shape& solid : solids) {
        // The post is a cell wide, so that hairline seams between floors do not cut them apart.
        if (IsFloor(solid.Bounds())) cells.Paint(solid, -kStepHeight, kStepHeight, kCellSize / 2, true);
    }
    // Blockers come after all the floors because the last paint wins: a floor painted later would
    // reopen cells that a wall had shut. The wide post already keeps walkers clear, so Recast does
    // not shrink the floor again.
    for (const Shape& solid : solids) {
        if (IsInTheWay(solid.Bounds())) cells.Paint(solid, 0, kHeadroom, kWalkerClearance, false);
    }
    return cells;
}

bool Polygonise(const Cells& cells, rcPolyMesh& polygons) {
    // The floor is flat, so the height field is a single layer of spans that end at y = 0.
    constexpr int kHeadroomCells = 4;
    // The field starts one cell height below the floor, so a span from 0 to 1 has its top at -0.25
    // + 0.25 = 0.
    const Vec3 low = cells.corner - Vec3(0, kCellHeight, 0);
    const Vec3 high = cells.corner + Vec3(kCellsAcross * kCellSize, kCellHeight, kCellsAcross * kCellSize);
    rcContext context(false);
    rcHeightfield field;
    if (!rcCreateHeightfield(&context, field, kCellsAcross, kCellsAcross, &low.x, &high.x, kCellSize, kCellHeight)) {
        return false;
    }
    for (int z = 0; z < kCellsAcross; ++z) {
        for (int x = 0; x < kCellsAcross; ++x) {
            if (cells.IsOpen(x, z)) rcAddSpan(&context, field, x, z, 0, 1, RC_WALKABLE_AREA, 1);
        }
    }
    rcCompactHeightfield compact;
    rcContourSet outlines;
    // No region is too small to keep, and merging may go up to the whole grid of 68 * 68 cells. A
    // failed step and a tile without floor both give false.
    return rcBuildCompactHeightfield(&context, kHeadroomCells, 1, field, compact) &&
           rcBuildRegionsMonotone(&context, compact, kBorderCells, 0, kCellsAcross * kCellsAcross) &&
           rcBuildContours(&context, compact, kOutlineError, 0, outlines) && outlines.nconts > 0 &&
           rcBuildPolyMesh(&context, outlines, kCornersPerPolygon, polygons) && polygons.npolys > 0;
}

}  // namespace

Extent FloorTileInfluence(int x, int z) {
    // Tile 1 covers 8 to 16 along an axis, so solids from 7.4 to 16.6 count.
    const Extent tile{{x * kFloorTileSize, -kStepHeight, z * kFloorTileSize},
                      {(x + 1) * kFloorTileSize, kHeadroom, (z + 1) * kFloorTileSize}};
    return tile.Grown(kFloorTileMargin);
}

std::vector<unsigned char> BuildFloorTile(int x, int z, std::span<const Shape> solids) {
    if (solids.empty()) return {};
    rcPolyMesh polygons;
    if (!Polygonise(FindOpenCells(x, z, solids), polygons)) return {};
    // Recast leaves the flags at 0, which Detour's filters would turn down.
    std::fill_n(polygons.flags, polygons.npolys, kWalkableFlag);

    dtNavMeshCreateParams tile{};
    tile.verts = polygons.verts;
    tile.vertCount = polygons.nverts;
    tile.polys = polygons.polys;
    tile.polyAreas = polygons.areas;
    tile.polyFlags = polygons.flags;
    tile.polyCount = polygons.npolys;
    tile.nvp = polygons.nvp;
    tile.tileX = x;
    tile.tileY = z;
    // Recast has already taken the border off these bounds.
    rcVcopy(tile.bmin, polygons.bmin);
    rcVcopy(tile.bmax, polygons.bmax);
    tile.walkableHeight = kHeadroom;
    tile.walkableRadius = kWalkerClearance;
    tile.walkableClimb = kStepHeight;
    tile.cs = kCellSize;
    tile.ch = kCellHeight;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&tile, &data, &size)) return {};
    std::vector<unsigned char> result(data, data + size);
    dtFree(data);
    return result;
}

}  // namespace sh
