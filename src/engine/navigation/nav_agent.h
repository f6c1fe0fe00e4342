#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/collider.h"

namespace sh {

struct CrowdMember;

/// Walks its object over the floor to a destination, and always gets there: it sidesteps others where there is room
/// and passes through them where there is none. Nothing moves it while it stands.
///
/// While it is disabled it leaves its object alone, and has no destination. Enabling it puts it on the nearest floor.
/// Setting the object's position warps it, and it walks on from there.
class NavAgent : public Component, public Mover {
public:
    float speed = 3.5f;
    float stoppingDistance = 0.2f;  ///< It stops this far short of the end of its path.
    float radius = 0.35f;           ///< The room that other agents try to leave it.
    float turnSpeed = 720;          ///< Degrees a second.
    float acceleration = 20;
    int avoidancePriority = 50;  ///< Of two that walk side by side, the higher number steps aside.

    void Describe(Fields& fields) override;

    /// Finds the whole path at once. A point off the floor snaps to it. Does nothing while the agent is disabled.
    void SetDestination(Vec3 position);
    std::optional<Vec3> Destination() const { return destination; }
    /// Where it will come to stand: the end of its path, on the floor, or where it is without one.
    Vec3 Goal() const { return destination && !corners.empty() ? corners.front() : Position(); }

    /// Along the path; 0 without one.
    float RemainingDistance();
    /// Whether it has gone as far as it will: to the destination, or as near as it can get when that is shut off.
    bool HasArrived() { return RemainingDistance() <= stoppingDistance; }

    /// A stopped agent keeps its path and stands still, also when it is given a new destination.
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value) { stopped = value; }

    Vec3 Velocity() const { return velocity; }

private:
    friend class Navigation;

    void OnCreate() override;
    void OnEnable() override { needsFooting = true; }
    void OnDisable() override;
    void OnDestroy() override;

    void Walk(float seconds, std::span<const CrowdMember> crowd);
    void FindFooting();
    void Plan();
    void PlanIfStale();
    void Advance(float distance);
    void StepAside(float distance, std::span<const CrowdMember> crowd);
    Vec3 Sidestep(std::span<const CrowdMember> crowd) const;
    const CrowdMember* NearestInTheWay(std::span<const CrowdMember> crowd, Vec3 heading) const;
    bool GivesWayTo(const NavAgent& other) const;

    std::optional<Vec3> destination;
    std::vector<Vec3> corners;  ///< Those still ahead, the next one last.
    Vec3 onPath{0};
    Vec3 offset{0};  ///< The sidestep it is taking from there.
    Vec3 glide{0};   ///< What is left of the way onto the floor, when it set off from beside it.
    float pathLeft = 0;
    int floorRevision = 0;
    Vec3 placed{0};  ///< Where it last left its object.
    Vec3 velocity{0};
    float pace = 0;
    bool stopped = false;
    bool needsFooting = false;
};

}  // namespace sh
