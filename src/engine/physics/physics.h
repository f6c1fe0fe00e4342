#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/stopwatch.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_grid.h"
#include "engine/scene/system.h"

namespace sh {

class RigidBody;
class RigidWorld;

struct RayHit {
    Ref<Collider> collider;
    Vec3 point{0};
    float distance = 0;
};

/// Contacts and queries: `Use<Physics>()`. Its work is in proportion to what moves, not to what there is.
///
/// Queries see colliders as they are now, triggers included. An empty `layer` stands for all of them.
class Physics : public System {
public:
    Physics();
    ~Physics() override;

    /// The colliders that touch a sphere, the nearest centre first.
    std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, std::string_view layer = {});
    bool CheckSphere(Vec3 center, float radius, std::string_view layer = {});
    /// The first collider that a ray enters.
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = 1000, std::string_view layer = {});

    const TimeSpent& Spent() const { return spent; }
    /// Times some work of the physics that is done outside this class.
    [[nodiscard]] SystemStopwatch Timed() { return SystemStopwatch(spent); }

    // For the controller, rigid bodies and navigation.

    /// The floors, walls and furniture that reach into some bounds.
    std::vector<Ref<Collider>> FixedSolidsIn(const Extent& bounds);
    /// Their shapes, and those of navigation obstacles.
    std::vector<Shape> ShapesForNavigation(const Extent& bounds);
    /// Tells where one of those was, or now is, each time it comes, goes or moves.
    Signal<const Extent&> layoutChanged;
    /// Takes in all changes made to colliders since the last step or query.
    void CatchUp();

    void Step() override;
    void OnSceneClosed() override;

private:
    friend class Collider;
    friend class RigidBody;

    using Role = Collider::Role;

    /// One side of a contact that is to be reported.
    struct Report {
        Ref<Collider> listener;
        Ref<Collider> other;
    };

    void NoteChange(Collider& collider);
    void Withdraw(Collider& collider);
    void File(Collider& collider);
    void Unfile(Collider& collider);
    int LayerNumber(std::string_view name);
    template <class Visit>
    void ForEachInLayer(const Extent& bounds, std::string_view layer, Visit visit);

    static bool ShapesLayout(const Collider& collider);
    static bool CanMeet(const Collider& a, const Collider& b);
    void CheckContacts(Collider& collider, std::vector<Report>& enters, std::vector<Report>& exits);
    static void Separate(Collider& a, Collider& b, std::vector<Report>& exits);
    static void TellEnters(const std::vector<Report>& enters);
    static void Tell(const Report& report, void (Component::*notice)(Collider&));

    RigidWorld& Bodies();
    void StepBodies();

    GroundGrid<Collider> grid;
    std::vector<std::string> layers{""};
    std::vector<Ref<Collider>> changed;
    std::vector<Ref<Collider>> unchecked;
    std::vector<Collider*> overlapping;  ///< Kept between checks to spare allocations.
    std::unique_ptr<RigidWorld> rigidWorld;
    TimeSpent spent;
};

}  // namespace sh
