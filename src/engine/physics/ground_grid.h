#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/shape.h"

namespace sh {

/// Finds what lies near a place, by filing things under the ground squares that their bounds cover. The grid wraps
/// round, so the world may be any size; things are visited in an order that depends only on the calls made.
template <class T>
class GroundGrid {
public:
    void Insert(T& thing, const Extent& bounds) {
        ForSquares(bounds, [&](int x, int z) { At(x, z).push_back({bounds, &thing}); });
    }

    /// `bounds` are those the thing was inserted with.
    void Remove(T& thing, const Extent& bounds) {
        ForSquares(bounds, [&](int x, int z) {
            auto& square = At(x, z);
            *std::ranges::find(square, &thing, &Entry::thing) = square.back();
            square.pop_back();
        });
    }

    /// Calls `visit` once for each thing whose bounds overlap these. It must not change the grid.
    template <class Visit>
    void ForEach(const Extent& bounds, Visit visit) {
        ForSquares(bounds, [&](int x, int z) {
            for (const Entry& entry : At(x, z)) {
                if (!entry.bounds.Overlaps(bounds)) continue;
                // The two may share several squares: only the one at the corner of their overlap reports it.
                const Vec3 corner = glm::max(entry.bounds.min, bounds.min);
                if (&At(Square(corner.x), Square(corner.z)) == &At(x, z)) visit(*entry.thing);
            }
        });
    }

private:
    static constexpr float kSquareSize = 2;
    static constexpr int kSquaresAcross = 64;

    struct Entry {
        Extent bounds;
        T* thing;
    };

    static int Square(float coordinate) {
        constexpr float kFarthest = 1e6f;
        return static_cast<int>(std::floor(std::fmin(std::fmax(coordinate, -kFarthest), kFarthest) / kSquareSize));
    }

    template <class Visit>
    static void ForSquares(const Extent& bounds, Visit visit) {
        const int firstX = Square(bounds.min.x);
        const int firstZ = Square(bounds.min.z);
        const int lastX = std::min(Square(bounds.max.x), firstX + kSquaresAcross - 1);
        const int lastZ = std::min(Square(bounds.max.z), firstZ + kSquaresAcross - 1);
        for (int z = firstZ; z <= lastZ; ++z) {
            for (int x = firstX; x <= lastX; ++x) visit(x, z);
        }
    }

    std::vector<Entry>& At(int x, int z) {
        constexpr int kMask = kSquaresAcross - 1;
        return squares[(z & kMask) * kSquaresAcross + (x & kMask)];
    }

    std::vector<std::vector<Entry>> squares = std::vector<std::vector<Entry>>(kSquaresAcross * kSquaresAcross);
};

}  // namespace sh
