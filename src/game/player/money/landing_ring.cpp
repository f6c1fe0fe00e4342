#include "game/player/money/landing_ring.h"

#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "game/foundation/core/util.h"

namespace sh {
namespace {

constexpr int kTries = 10;
constexpr float kClearance = 0.5f;
/// A walk of more outer radii than this does not lead round a table, but round a wall.
constexpr float kLongestWalk = 3;

/// Money inside furniture or behind a wall is hard for the player to get, and out of the staff's reach for good.
bool IsWithinReach(const LandingRing& ring, Vec3 point) {
    Navigation& navigation = Use<Navigation>();
    const std::optional<Vec3> start = navigation.NearestPoint(ring.center, ring.outerRadius);
    if (!start) return true;
    const std::optional<Vec3> end = navigation.NearestPoint(Flat(point), kClearance);
    if (!end) return false;
    const Path path = navigation.FindPath(*start, *end);
    return path.complete && path.Length() <= kLongestWalk * ring.outerRadius;
}

}  // namespace

Vec3 LandingRing::PickPoint() const {
    Vec3 candidate;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const Vec2 direction = Normalized(Random::InsideUnitCircle());
        candidate = center + Util::V3(direction * Random::Range(innerRadius, outerRadius)) + kUp * kRestingHeight;
        if (!Use<Physics>().CheckSphere(candidate, kClearance, "PlayerCollider") && IsWithinReach(*this, candidate)) {
            return candidate;
        }
    }
    Log::Warning("Could not find a valid target position for money");
    const std::optional<Vec3> floor = Use<Navigation>().NearestPoint(center, outerRadius);
    return floor ? Flat(*floor) + kUp * kRestingHeight : candidate;
}

}  // namespace sh
