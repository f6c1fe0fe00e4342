/*
 * Moves an agent along a planned path and lets it drift sideways round others. The agent's place
 * is the sum of `onPath`, which only follows the path, `offset`, the current sidestep, and
 * `glide`, the way left onto the path's start. `Navigation` calls `Walk` in each step, which
 * replans if needed, advances `onPath` and then adjusts the other two. A changed floor or a moved
 * object is noticed by comparing `floorRevision` and `placed`.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/navigation/navigation.h"

namespace sh {

SH_COMPONENT(NavAgent);

namespace {

constexpr float kFarthestFooting = 64;

/// How far ahead it watches for others, and checks for room at its side.
constexpr float kLookAhead = 2;
constexpr float kRoomAhead = 0.8f;

/// The speed of a sidestep, as a share of the walking speed.
constexpr float kSidestepPace = 0.6f;

/// It keeps to its path over this last stretch.
constexpr float kFinalApproach = 1.2f;

/// Somebody who is less than this to the right counts as dead ahead, and is passed on the right. Two who meet
/// head-on therefore never choose the same side.
constexpr float kDeadAhead = 0.1f;

Vec3 RightOf(Vec3 heading) {
    return {heading.z, 0, -heading.x};
}

}  // namespace

void NavAgent::Describe(Fields& fields) {
    fields.Optional("speed", speed)
        .Optional("stoppingDistance", stoppingDistance)
        .Optional("radius", radius)
        .Optional("turnSpeed", turnSpeed)
        .Optional("acceleration", acceleration)
        .Optional("avoidancePriority", avoidancePriority);
}

void NavAgent::SetDestination(Vec3 position) {
    if (!IsLive()) return;
    destination = position;
    Plan();
}

// The distance still to drift back counts too, so an agent at the end of its path but 0.3 to the
// side has not arrived yet. Without a destination all parts are 0.
float NavAgent::RemainingDistance() {
    PlanIfStale();
    return pathLeft + glm::length(offset + glide);
}

void NavAgent::OnCreate() {
    Use<Navigation>().agents.push_back(this);
}

void NavAgent::OnDisable() {
    destination.reset();
    offset = glide = velocity = Vec3(0);
    pathLeft = pace = 0;
}

void NavAgent::OnDestroy() {
    std::erase(Use<Navigation>().agents, this);
}

void NavAgent::Walk(float seconds, std::span<const CrowdMember> crowd) {
    // With a destination no footing is needed, since the path starts on the floor and `glide`
    // leads there. This comes before the time check, so it also happens while game time stands
    // still.
    if (std::exchange(needsFooting, false) && !destination) FindFooting();
    if (seconds <= 0) return;
    // `HasArrived` also replans a stale path, so the code below can rely on a fresh one. A stopped
    // agent skips that until it walks again.
    if (stopped || HasArrived()) {
        velocity = Vec3(0);
        pace = 0;
        return;
    }
    pace = MoveTowards(pace, speed, acceleration * seconds);
    Advance(pace * seconds);
    StepAside(kSidestepPace * pace * seconds, crowd);

    const Vec3 position = onPath + offset + glide;
    velocity = Flat(position - placed) / seconds;
    Owner().SetPosition(position);
    // Read back rather than copied from `position`, so that `PlanIfStale` compares like with like
    // and does not take the agent's own step for a warp.
    placed = Position();
    if (velocity != Vec3(0)) {
        Owner().SetRotation(RotateTowards(Owner().Rotation(), LookRotation(velocity), turnSpeed * seconds));
    }
}

void NavAgent::FindFooting() {
    Navigation& navigation = Use<Navigation>();
    navigation.RebuildAt(Position());
    if (const auto footing = navigation.NearestPoint(Position(), kFarthestFooting)) Owner().SetPosition(*footing);
}

void NavAgent::Plan() {
    Navigation& navigation = Use<Navigation>();
    const SystemStopwatch stopwatch = navigation.Timed();
    placed = Position();
    const Path path = navigation.FindPath(placed, *destination);
    // Read after `FindPath`, which may itself rebuild the floor and raise the revision. An earlier
    // value would make the new path look stale at once.
    floorRevision = navigation.Revision();
    corners.assign(path.corners.rbegin(), path.corners.rend());
    pathLeft = path.Length();
    onPath = corners.empty() ? placed : corners.back();
    offset = Vec3(0);
    glide = corners.empty() ? Vec3(0) : Flat(placed - onPath);
}

void NavAgent::PlanIfStale() {
    if (destination && (Position() != placed || floorRevision != Use<Navigation>().Revision())) Plan();
}

void NavAgent::Advance(float distance) {
    if (pathLeft <= stoppingDistance) return;
    distance = std::min(distance, pathLeft - stoppingDistance);
    // Landing exactly on `stoppingDistance` lets `HasArrived` become true despite rounding.
    pathLeft = pathLeft - distance <= stoppingDistance + 1e-4f ? stoppingDistance : pathLeft - distance;
    // One step can pass several corners: with 0.5 to go and a corner at 0.3, it drops that corner
    // and spends 0.2 towards the next.
    for (; !corners.empty(); corners.pop_back()) {
        const float toCorner = Distance(onPath, corners.back());
        onPath = MoveTowards(onPath, corners.back(), distance);
        if (distance < toCorner) break;
        distance -= toCorner;
    }
}

void NavAgent::StepAside(float distance, std::span<const CrowdMember> crowd) {
    glide = MoveTowards(glide, Vec3(0), distance);
    offset = MoveTowards(offset, Sidestep(crowd), distance);
    if (offset == Vec3(0)) return;
    // Rounding a corner can carry a sidestep into the wall. It slides along that, but never falls behind its path.
    Navigation& navigation = Use<Navigation>();
    const Vec3 wanted = onPath + offset;
    const Vec3 onFloor = navigation.NearestPoint(wanted, kLookAhead).value_or(onPath);
    // If the nearest floor is farther from the path than the sidestep itself, it may lie beyond a
    // wall, so the sidestep is shortened instead of moved there.
    const bool fallsBehind = Distance(onPath, onFloor) > Distance(onPath, wanted);
    offset = fallsBehind ? offset * navigation.OpenShare(onPath, wanted) : onFloor - onPath;
}

/// How far from its path it would like to be.
Vec3 NavAgent::Sidestep(std::span<const CrowdMember> crowd) const {
    if (corners.empty() || pathLeft < stoppingDistance + kFinalApproach) return Vec3(0);
    // `Advance` has to run first: it drops corners that have been reached, so this difference has
    // a direction.
    const Vec3 heading = Normalized(corners.back() - onPath);
    const CrowdMember* other = NearestInTheWay(crowd, heading);
    if (!other) return Vec3(0);

    const Vec3 right = RightOf(heading);
    const float across = glm::dot(other->position - onPath, right);
    // The side is judged from where the agent now stands, so a sidestep once begun is kept. With
    // radii of 0.35, somebody 0.3 to the right gives 0.3 - 0.7 = -0.4, a step to the left; at 0.05
    // it is 0.05 + 0.7 = 0.75 to the right.
    const float side = across - glm::dot(offset, right) > kDeadAhead ? -1.0f : 1.0f;
    const Vec3 wanted = right * (across + side * (radius + other->agent->radius));

    // Looking ahead too brings it back to its path before a doorway.
    Navigation& navigation = Use<Navigation>();
    const Vec3 ahead = MoveTowards(onPath, corners.back(), kRoomAhead);
    return wanted *
           std::min(navigation.OpenShare(onPath, onPath + wanted), navigation.OpenShare(ahead, ahead + wanted));
}

const CrowdMember* NavAgent::NearestInTheWay(std::span<const CrowdMember> crowd, Vec3 heading) const {
    const CrowdMember* nearest = nullptr;
    float nearestAhead = std::min(kLookAhead, pathLeft);
    for (const CrowdMember& other : crowd) {
        const Vec3 to = other.position - onPath;
        const float ahead = glm::dot(to, heading);
        if (ahead >= nearestAhead || other.agent == this) continue;
        const float gap = radius + other.agent->radius;
        if (ahead < -gap || std::abs(glm::dot(to, RightOf(heading))) > gap) continue;
        // Somebody going the same way at more than half this agent's pace matters only when side
        // by side, and then only to the one that gives way.
        const bool goesMyWay = glm::dot(other.velocity, heading) > pace / 2;
        if (goesMyWay && (ahead > gap || !GivesWayTo(*other.agent))) continue;
        nearest = &other;
        nearestAhead = ahead;
    }
    return nearest;
}

// Equal priorities fall back on the serial, so of two agents with different serials exactly one
// gives way.
bool NavAgent::GivesWayTo(const NavAgent& other) const {
    return std::pair(avoidancePriority, Owner().Serial()) > std::pair(other.avoidancePriority, other.Owner().Serial());
}

}  // namespace sh
