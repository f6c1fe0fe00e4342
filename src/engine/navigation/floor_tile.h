#pragma once

#include <span>
#include <vector>

#include "engine/physics/shape.h"

namespace sh {

/// The side of one square of the walkable floor, the unit in which it is rebuilt.
inline constexpr float kFloorTileSize = 8;

/// How far the middle of a walker stays from anything solid.
inline constexpr float kWalkerClearance = 0.35f;

/// How far outside a tile a solid can be and still shape it.
inline constexpr float kFloorTileMargin = kWalkerClearance + 0.25f;

/// The flag that Detour's filters look for on a polygon that may be walked on.
inline constexpr unsigned short kWalkableFlag = 1;

/// Everything in these bounds has a say in the tile.
Extent FloorTileInfluence(int x, int z);

/// Turns the solids in and around a tile into Detour's tile data. Empty when there is nothing to walk on.
std::vector<unsigned char> BuildFloorTile(int x, int z, std::span<const Shape> solids);

}  // namespace sh
