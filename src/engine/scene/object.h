#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/node.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace sh {

class Component;

/// Whether a search looks at objects that are not active.
enum class Inactive { Skip, Include };

/// A thing in the scene: a name, a place in the tree, a pose and components.
class Object final : public Tracked {
public:
    /// A new, active, empty object under `parent`, or at the top of the scene.
    static Ref<Object> Create(std::string name, Ref<Object> parent = {});

    /// A copy of a prefab that needs no arguments. An unknown name is a fault.
    static Ref<Object> Instantiate(std::string_view prefab, Ref<Object> parent = {});

    ~Object() override;

    std::string name;
    std::string tag;
    std::string layer;

    /// Counts up in order of creation; use it wherever an order must be the same in every run.
    std::uint64_t Serial() const { return serial; }
    /// "Parent/Child", for messages.
    std::string Path() const;
    const Location& Origin() const { return origin; }

    // Life

    /// Whether it and all its parents are switched on.
    bool IsActive() const { return active; }
    bool IsActiveSelf() const { return activeSelf; }
    /// Runs the creation, enable or disable steps inside the call. Deactivating ends the object's routines.
    void SetActive(bool value);

    /// Copies the object, its children and their components' described fields, with the same local pose. References
    /// into the original lead into the copy. Creation and enable steps run inside the call when the copy is active.
    Ref<Object> Clone(Ref<Object> newParent = {}) const;
    /// The same, placed in the world before any step runs.
    Ref<Object> Clone(Vec3 position, Quat rotation, Ref<Object> newParent = {}) const;

    /// Destroys it with its children at the end of the frame in which `delay` seconds of game time have passed.
    void Destroy(float delay = 0);

    /// Moves it to the top of the tree and keeps it when scenes change.
    void KeepAcrossScenes();

    // Tree

    Ref<Object> Parent() const;
    /// Keeps the world pose, or else the local one. An empty parent is the top of the scene.
    void SetParent(Ref<Object> newParent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Ref<Object> Child(int index) const { return children.at(index).get(); }
    std::vector<Ref<Object>> Children() const;
    /// The nearest descendant of that name, active or not; "A/B" looks for B below A.
    Ref<Object> Find(std::string_view path) const;
    /// Whether it is `other` or lies below it.
    bool IsWithin(const Object& other) const;

    // Pose

    Vec3 LocalPosition() const { return local.position; }
    Quat LocalRotation() const { return local.rotation; }
    Vec3 LocalEuler() const { return ToEuler(local.rotation); }
    Vec3 LocalScale() const { return local.scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

    Vec3 Position() const { return World().position; }
    Quat Rotation() const { return World().rotation; }
    Vec3 Euler() const { return ToEuler(Rotation()); }
    Vec3 Scale() const { return World().scale; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 ToWorld(Vec3 localPoint) const;
    Vec3 ToLocal(Vec3 worldPoint) const;
    Mat4 WorldMatrix() const;

    /// Changes whenever the world pose may have changed; lets a system keep what it derived from the pose.
    std::uint32_t PoseVersion() const {
        World();
        return poseVersion;
    }

    // Components. `T` is a component class or an interface; searches go depth first, starting with this object.

    template <class T>
    Ref<T> Get() const {
        for (const auto& component : components) {
            if (T* match = Cast<T>(component.get())) return match;
        }
        return {};
    }

    template <class T>
    Ref<T> GetInParents() const {
        for (const Object* object = this; object; object = object->parent) {
            if (Ref<T> match = object->Get<T>()) return match;
        }
        return {};
    }

    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        if (Ref<T> match = Get<T>()) return match;
        for (const auto& child : children) {
            if (!child->activeSelf && inactive == Inactive::Skip) continue;
            if (Ref<T> match = child->GetInChildren<T>(inactive)) return match;
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> matches;
        Collect(matches, inactive);
        return matches;
    }

    /// Adds a component; `configure` sets its fields before its creation step runs.
    template <class T, class Configure>
    Ref<T> Add(Configure configure) {
        auto component = std::make_unique<T>();
        const Ref<T> added = component.get();
        Attach(std::move(component), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
        configure(*added);
        Awaken(*added);
        return added;
    }

    template <class T>
    Ref<T> Add() {
        return Add<T>([](T&) {});
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Component;
    friend class SceneTree;
    friend class SceneBuilder;

    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };

    Object();

    const Pose& World() const {
        if (worldStale) RefreshWorld();
        return world;
    }
    void RefreshWorld() const;
    void MarkMoved();
    std::unique_ptr<Object> Detach();
    void Attach(std::unique_ptr<Component> component, std::unique_ptr<Component> (*factory)());
    static void Awaken(Component& component);

    template <class T>
    void Collect(std::vector<Ref<T>>& matches, Inactive inactive) const {
        for (const auto& component : components) {
            if (T* match = Cast<T>(component.get())) matches.push_back(match);
        }
        for (const auto& child : children) {
            if (child->activeSelf || inactive == Inactive::Include) child->Collect(matches, inactive);
        }
    }

    Pose local;
    mutable Pose world;
    mutable bool worldStale = true;
    mutable std::uint32_t poseVersion = 0;
    bool activeSelf = true;
    bool active = false;
    bool watched = false;
    Object* parent = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    std::uint64_t serial = 0;
    Location origin;
};

}  // namespace sh
