/*
 * Files colliders in a ground grid, answers queries from it and reports contacts. Changes are only
 * queued by NoteChange; CatchUp files them before each query and each contact check, so several
 * moves in between cost one filing. Filing splits colliders in two: those that shape the layout
 * emit layoutChanged, while triggers and moving solids are queued for a contact check in Step.
 * Listeners hear of contacts only after the bookkeeping is finished, because they may disable or
 * destroy colliders.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/rigid_world.h"
#include "engine/scene/scene.h"

namespace sh {

Physics::Physics() : System(Phase::Physics) {}

Physics::~Physics() = default;

template <class Visit>
void Physics::ForEachInLayer(const Extent& bounds, std::string_view layer, Visit visit) {
    CatchUp();
    // A name not seen before gets a fresh number that no filed collider has yet, so nothing
    // matches. The empty name is number 0 and turns the filter off.
    const int number = LayerNumber(layer);
    grid.ForEach(bounds, [&](Collider& collider) {
        if (collider.role != Role::NavigationOnly && (layer.empty() || collider.layer == number)) visit(collider);
    });
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, std::string_view layer) {
    const SystemStopwatch stopwatch(spent);
    const Shape sphere = Shape::Sphere(center, radius);
    std::vector<Ref<Collider>> found;
    ForEachInLayer(sphere.Bounds(), layer, [&](Collider& collider) {
        if (Overlaps(sphere, collider.shape)) found.emplace_back(collider);
    });
    // Ordered by the centres of the shapes, so a large collider may touch the sphere close by and
    // still come late.
    std::ranges::sort(found, {}, [&](const auto& hit) { return SquaredLength(hit->shape.center - center); });
    return found;
}

bool Physics::CheckSphere(Vec3 center, float radius, std::string_view layer) {
    return !OverlapSphere(center, radius, layer).empty();
}

std::optional<RayHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::string_view layer) {
    const SystemStopwatch stopwatch(spent);
    direction = Normalized(direction);
    const Vec3 end = origin + direction * maxDistance;
    std::optional<RayHit> first;
    ForEachInLayer({glm::min(origin, end), glm::max(origin, end)}, layer, [&](Collider& collider) {
        // The best distance so far becomes the limit for the rest, so a farther collider cannot
        // replace a nearer one.
        if (const auto distance = CastRay(collider.shape, origin, direction, first ? first->distance : maxDistance)) {
            first = RayHit{collider, origin + direction * *distance, *distance};
        }
    });
    return first;
}

std::vector<Ref<Collider>> Physics::FixedSolidsIn(const Extent& bounds) {
    std::vector<Ref<Collider>> solids;
    ForEachInLayer(bounds, {}, [&](Collider& collider) {
        if (collider.role == Role::FixedSolid) solids.emplace_back(collider);
    });
    return solids;
}

std::vector<Shape> Physics::ShapesForNavigation(const Extent& bounds) {
    CatchUp();
    std::vector<Shape> shapes;
    grid.ForEach(bounds, [&](const Collider& collider) {
        // Unlike FixedSolidsIn, this takes navigation obstacles and leaves out solids that do not
        // stop agents.
        if (ShapesLayout(collider) && collider.stopsAgents) shapes.push_back(collider.shape);
    });
    return shapes;
}

void Physics::Step() {
    // Comes first, so that colliders moved by it or by its collision listeners are filed and
    // checked in this same step.
    StepBodies();
    std::vector<Report> enters;
    std::vector<Report> exits;
    {
        const SystemStopwatch stopwatch(spent);
        CatchUp();
        for (const auto& collider : unchecked) {
            if (collider) CheckContacts(*collider, enters, exits);
        }
        unchecked.clear();
    }
    // Exits go out before enters, and outside the stopwatch, so the listeners' own work is not
    // counted as physics.
    for (const Report& exit : exits) Tell(exit, &Component::OnTriggerExit);
    TellEnters(enters);
}

void Physics::OnSceneClosed() {
    rigidWorld.reset();
}

void Physics::NoteChange(Collider& collider) {
    collider.awaitsFiling = true;
    changed.emplace_back(collider);
}

void Physics::CatchUp() {
    for (const auto& collider : changed) {
        if (!collider) continue;
        // Cleared even for a collider that is no longer live; otherwise Reshape would refuse to
        // queue it when it is enabled again.
        collider->awaitsFiling = false;
        if (collider->IsLive()) File(*collider);
    }
    changed.clear();
}

void Physics::File(Collider& collider) {
    const Shape shape = collider.WorldShape();
    if (collider.filed && shape == collider.shape) return;
    if (!collider.filed) {
        // Role and layer are settled when it enters the grid and kept while it is filed. A later
        // change to `trigger` or the object's layer takes effect only after it has left the grid,
        // as on being disabled.
        collider.role = collider.ChooseRole();
        collider.layer = LayerNumber(collider.Owner().layer);
    }
    // Needs the old bounds and role, so it comes before they are replaced. A layout collider that
    // moves thus reports both the place it left and the one it now takes.
    Unfile(collider);
    collider.shape = shape;
    collider.bounds = shape.Bounds();
    // An empty shape stays out of the grid, but its contact check still runs and ends the contacts
    // it had.
    collider.filed = !shape.IsEmpty();
    if (collider.filed) grid.Insert(collider, collider.bounds);
    if (ShapesLayout(collider)) {
        layoutChanged.Emit(collider.bounds);
    } else if (!std::exchange(collider.awaitsContactCheck, true)) {
        unchecked.emplace_back(collider);
    }
}

void Physics::Unfile(Collider& collider) {
    if (!std::exchange(collider.filed, false)) return;
    grid.Remove(collider, collider.bounds);
    if (ShapesLayout(collider)) layoutChanged.Emit(collider.bounds);
}

// Ends contacts at once instead of waiting for the next step, since the collider may be about to
// go. All are removed on both sides before the first listener is told.
void Physics::Withdraw(Collider& collider) {
    Unfile(collider);
    std::vector<Report> exits;
    while (!collider.contacts.empty()) Separate(collider, *collider.contacts.front().other, exits);
    if (Scene::IsClosing()) return;
    for (const Report& exit : exits) Tell(exit, &Component::OnTriggerExit);
}

int Physics::LayerNumber(std::string_view name) {
    // The index is taken before the name is added: with two names known, a new one gets number 2.
    const auto number = std::ranges::find(layers, name) - layers.begin();
    if (number == std::ssize(layers)) layers.emplace_back(name);
    return static_cast<int>(number);
}

bool Physics::ShapesLayout(const Collider& collider) {
    return collider.role == Role::FixedSolid || collider.role == Role::NavigationOnly;
}

bool Physics::CanMeet(const Collider& a, const Collider& b) {
    if (ShapesLayout(a) || ShapesLayout(b) || &a.Owner() == &b.Owner()) return false;
    // At least one must be a trigger. Two colliders of the same named layer ignore each other,
    // while two of the unnamed layer 0 do meet.
    return (a.role == Role::Trigger || b.role == Role::Trigger) && (a.layer == 0 || a.layer != b.layer);
}

void Physics::CheckContacts(Collider& collider, std::vector<Report>& enters, std::vector<Report>& exits) {
    collider.awaitsContactCheck = false;
    overlapping.clear();
    if (collider.filed) {
        grid.ForEach(collider.bounds, [&](Collider& other) {
            if (CanMeet(collider, other) && Overlaps(collider.shape, other.shape)) overlapping.push_back(&other);
        });
    }
    // Backwards, because Separate erases from this very list. Known contacts are struck from
    // `overlapping` on the way, so what remains is new.
    for (size_t i = collider.contacts.size(); i-- > 0;) {
        Collider* other = collider.contacts[i].other;
        if (std::erase(overlapping, other) == 0) Separate(collider, *other, exits);
    }
    for (Collider* other : overlapping) {
        collider.contacts.push_back({other});
        // Recorded on both sides, so when the other collider is checked in the same step it finds
        // the contact known and does not report it again.
        other->contacts.push_back({&collider});
        enters.push_back({collider, other});
        enters.push_back({other, collider});
    }
}

// Both must list each other, as the contact is looked up without a check. A side that never had
// its enter gets no exit, so the two notices stay paired.
void Physics::Separate(Collider& a, Collider& b, std::vector<Report>& exits) {
    for (const auto& [listener, other] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        const auto contact = std::ranges::find(listener->contacts, other, &Collider::Contact::other);
        if (contact->told) exits.push_back({listener, other});
        listener->contacts.erase(contact);
    }
}

void Physics::TellEnters(const std::vector<Report>& enters) {
    for (const Report& enter : enters) {
        if (!enter.listener) continue;
        // An earlier listener may have ended this contact by disabling one of the two.
        auto& contacts = enter.listener->contacts;
        const auto contact = std::ranges::find(contacts, enter.other.Get(), &Collider::Contact::other);
        if (contact == contacts.end()) continue;
        // Set before the call, so that a listener that disables a collider in its own enter still
        // gets the exit.
        contact->told = true;
        Tell(enter, &Component::OnTriggerEnter);
    }
}

void Physics::Tell(const Report& report, void (Component::*notice)(Collider&)) {
    // By index, because a listener may add components.
    for (size_t i = 0; report.listener && report.other && i < report.listener->Owner().Components().size(); ++i) {
        Component& component = *report.listener->Owner().Components()[i];
        Guard("contact", [&] { (component.*notice)(*report.other); });
    }
}

RigidWorld& Physics::Bodies() {
    if (!rigidWorld) rigidWorld = std::make_unique<RigidWorld>(*this);
    return *rigidWorld;
}

void Physics::StepBodies() {
    // The rigid world is made by the first call to Bodies and dropped here once it is empty, so
    // scenes without bodies do not pay for one.
    if (rigidWorld && rigidWorld->IsEmpty()) rigidWorld.reset();
    if (!rigidWorld || Time::Delta() <= 0) return;
    std::vector<RigidWorld::Collision> collisions;
    {
        const SystemStopwatch stopwatch(spent);
        collisions = rigidWorld->Step(Time::Delta(), spent);
    }
    // Told from a local list once the step is over, so listeners do not run in the middle of it.
    for (const auto& [a, b] : collisions) {
        Tell({a, b}, &Component::OnCollisionEnter);
        Tell({b, a}, &Component::OnCollisionEnter);
    }
}

}  // namespace sh
