/*
 * Stores the start of each segment as a share of the path's whole length, then finds a point by
 * binary search among those shares and interpolation within the segment.
 */
#include "game/foundation/world/path_traveller.h"

#include "engine/core/fault.h"
#include "engine/core/log.h"

namespace sh {

void PathTraveller::SetPath(std::vector<Vec3> points) {
    path = std::move(points);
    pathPositions.clear();
    float totalLength = 0;
    for (std::size_t point = 1; point < path.size(); ++point) {
        pathPositions.push_back(totalLength);
        totalLength += Distance(path[point - 1], path[point]);
    }
    if (totalLength == 0) throw Fault("a path needs two different points");
    // Points at 0, 1 and 4 on a line give starts of 0 and 1 and a length of 4, hence shares of 0
    // and 0.25.
    for (float& start : pathPositions) start /= totalLength;
}

Vec3 PathTraveller::GetPosition(float position) const {
    if (position <= 0) return path.front();
    if (position >= 1) return path.back();
    // This is the first start beyond `position`, so the segment is the one before it. With shares
    // 0 and 0.25, a position of 0.5 falls a third of the way into segment 1. The first share is 0
    // and `position` is above 0 here, so there is always a segment before. Of several equal starts
    // the last is taken, which passes over segments without length.
    const auto next = std::ranges::upper_bound(pathPositions, position);
    const std::size_t segment = next - pathPositions.begin() - 1;
    const float end = next == pathPositions.end() ? 1 : *next;
    const Vec3 point = Lerp(path[segment], path[segment + 1], InverseLerp(pathPositions[segment], end, position));

    // No path is meant to lead over the world's origin; a point there tells of one that was never placed.
    constexpr float kNearOrigin = 0.1f;
    if (glm::length(point) < kNearOrigin) {
        Log::Error("Could not find position between points");
        Log::Error("Position: {}", position);
    }
    return point;
}

}  // namespace sh
