/*
 * Implements the tree, poses and life of scene objects. An object below the root is owned by its
 * parent's child list, and Parent() and Path() hide the root itself. Local poses are stored, while
 * world poses are worked out when read and then cached. The cache rests on one rule: when an
 * object is stale, everything below it is stale too. Reading therefore refreshes upwards through
 * the parents, and MarkMoved marks downwards. Creating, copying and changing the parent end in
 * RefreshActivity, once the object is in place.
 */
#include "engine/scene/object.h"

#include "engine/scene/scene_tree.h"

namespace sh {
namespace {

SceneTree& Tree() {
    return Engine::Current().Tree();
}

Object& OrRoot(Ref<Object> parent) {
    return parent ? *parent : Tree().Root();
}

/// Whether the scale is so small on some axis that it cannot be undone.
bool IsCollapsed(Vec3 scale) {
    return glm::any(glm::lessThan(glm::abs(scale), Vec3(1e-4f)));
}

/// How much a parent's scale stretches the axes of a child that is turned within it.
Vec3 Stretch(Vec3 parentScale, Quat turn) {
    if (parentScale.x == parentScale.y && parentScale.y == parentScale.z) return parentScale;
    const auto along = [&](Vec3 axis) { return glm::length(parentScale * (turn * axis)); };
    // Under a scale of (2, 1, 1), a child turned 90 degrees about the up axis gets (1, 1, 2).
    // Lengths lose the sign, so the parent's is put back on each axis.
    return glm::sign(parentScale) * Vec3(along(kRight), along(kUp), along(kForward));
}

}  // namespace

Object::Object() = default;

Object::~Object() {
    Expire();
    // Each list is emptied before its contents are destroyed, so a destructor that looks back here
    // finds no half-destroyed entries.
    std::exchange(children, {});
    std::exchange(components, {});
}

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
    Object& object = Tree().NewObject(std::move(name), OrRoot(parent));
    Tree().RefreshActivity(object);
    return object;
}

Ref<Object> Object::Instantiate(std::string_view prefab, Ref<Object> parent) {
    Problems problems;
    const Object* original = Tree().Template(std::string(prefab), {}, problems);
    if (!problems.Empty()) throw Fault(problems.All().front());
    return original->Clone(parent);
}

std::string Object::Path() const {
    return Parent() ? parent->Path() + '/' + name : name;
}

void Object::SetActive(bool value) {
    if (std::exchange(activeSelf, value) != value) Tree().RefreshActivity(*this);
}

Ref<Object> Object::Clone(Ref<Object> newParent) const {
    Object& copy = Tree().Copy(*this, OrRoot(newParent));
    Tree().RefreshActivity(copy);
    return copy;
}

Ref<Object> Object::Clone(Vec3 position, Quat rotation, Ref<Object> newParent) const {
    Object& copy = Tree().Copy(*this, OrRoot(newParent));
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    Tree().RefreshActivity(copy);
    return copy;
}

void Object::Destroy(float delay) {
    Tree().DestroyAt(*this, Time::Now() + delay);
}

void Object::KeepAcrossScenes() {
    SetParent({});
    Tree().Keep(*this);
}

Ref<Object> Object::Parent() const {
    // A parent that has no parent itself is the root, which callers are not to see, so a top-level
    // object gives null.
    return parent && parent->parent ? parent : nullptr;
}

void Object::SetParent(Ref<Object> newParent, bool keepWorldPose) {
    Object& target = OrRoot(newParent);
    if (&target == parent) return;
    // Otherwise the object would come to own its own ancestor, and the branch would be cut off
    // from the root.
    if (target.IsWithin(*this)) throw Fault(fmt::format("{} cannot be put inside itself", Path()));

    // Taken while the old parent still holds. Reading it also clears the stale flag; were that
    // still set, MarkMoved below would return at once and tell no component of the move.
    const Pose before = World();
    // Detach searches the old parent's list, so parent may change only afterwards.
    target.children.push_back(Detach());
    parent = &target;
    if (keepWorldPose) {
        local.position = target.ToLocal(before.position);
        local.rotation = glm::normalize(glm::inverse(target.Rotation()) * before.rotation);
        // Under a parent shrunk to nothing, keeping the local scale is what lets the object come back whole.
        if (!IsCollapsed(target.Scale()) && !IsCollapsed(before.scale)) {
            // Undoes the product in RefreshWorld and needs the new local rotation, so that is set
            // first. A world scale of 6 under an even parent scale of 2 gives 3.
            local.scale = before.scale / Stretch(target.Scale(), local.rotation);
        }
    }
    MarkMoved();
    Tree().RefreshActivity(*this);
}

std::unique_ptr<Object> Object::Detach() {
    const auto place = std::ranges::find(parent->children, this, &std::unique_ptr<Object>::get);
    std::unique_ptr<Object> self = std::move(*place);
    parent->children.erase(place);
    return self;
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> list;
    list.reserve(children.size());
    for (const auto& child : children) list.emplace_back(child.get());
    return list;
}

Ref<Object> Object::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    std::vector<const Object*> queue{this};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->children) {
            queue.push_back(child.get());
            if (child->name != first) continue;
            if (slash == std::string_view::npos) return child.get();
            // For "A/B", an A without a B below it does not end the search; the next A in line is
            // tried.
            if (const Ref<Object> found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return {};
}

bool Object::IsWithin(const Object& other) const {
    return this == &other || (parent && parent->IsWithin(other));
}

void Object::SetLocalPosition(Vec3 position) {
    if (std::exchange(local.position, position) != position) MarkMoved();
}

void Object::SetLocalRotation(Quat rotation) {
    if (std::exchange(local.rotation, rotation) != rotation) MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(local.scale, scale) != scale) MarkMoved();
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(parent->ToLocal(position));
}

void Object::SetRotation(Quat rotation) {
    // The conjugate stands in for the inverse, which holds for rotations of unit length;
    // normalizing keeps rounding errors from building up.
    SetLocalRotation(glm::normalize(glm::conjugate(parent->Rotation()) * rotation));
}

Vec3 Object::ToWorld(Vec3 localPoint) const {
    const Pose& pose = World();
    return pose.position + pose.rotation * (pose.scale * localPoint);
}

Vec3 Object::ToLocal(Vec3 worldPoint) const {
    const Pose& pose = World();
    const Vec3 offset = glm::conjugate(pose.rotation) * (worldPoint - pose.position);
    // Dividing by a collapsed scale would give huge or infinite values, so the offset stays
    // unscaled, and ToWorld does not lead back from it.
    return IsCollapsed(pose.scale) ? offset : offset / pose.scale;
}

Mat4 Object::WorldMatrix() const {
    const Pose& pose = World();
    const glm::mat3 axes = glm::mat3_cast(pose.rotation);
    return {Vec4(axes[0] * pose.scale.x, 0), Vec4(axes[1] * pose.scale.y, 0), Vec4(axes[2] * pose.scale.z, 0),
            Vec4(pose.position, 1)};
}

void Object::RefreshWorld() const {
    world = local;
    if (parent) {
        const Pose& around = parent->World();
        world = {parent->ToWorld(local.position), around.rotation * local.rotation,
                 Stretch(around.scale, local.rotation) * local.scale};
    }
    worldStale = false;
    // Counts recalculations, not moves: three moves between two reads raise it by one.
    ++poseVersion;
}

void Object::MarkMoved() {
    // Below a stale object everything is stale already.
    if (std::exchange(worldStale, true)) return;
    for (const auto& child : children) child->MarkMoved();
    if (!watched) return;
    for (const auto& component : components) component->OnMoved();
}

void Object::Attach(std::unique_ptr<Component> component, ComponentFactory factory) {
    component->owner = this;
    component->factory = factory;
    // Enrolled before the push, since the move there leaves the pointer empty.
    Tree().Enrol(*component);
    components.push_back(std::move(component));
}

void Object::Awaken(Component& component) {
    Tree().Refresh(component);
}

}  // namespace sh
