#pragma once

#include <vector>

#include "engine/core/math.h"

namespace sh {

/// Finds the point that lies a given fraction of the way along a polyline.
class PathTraveller {
public:
    /// The path has at least two points, not all equal.
    explicit PathTraveller(std::vector<Vec3> points) { SetPath(std::move(points)); }

    void SetPath(std::vector<Vec3> points);

    /// `position` runs from 0 at the first point to 1 at the last.
    Vec3 GetPosition(float position) const;

private:
    std::vector<Vec3> path;
    std::vector<float> pathPositions;  ///< The fraction at which each segment starts.
};

}  // namespace sh
