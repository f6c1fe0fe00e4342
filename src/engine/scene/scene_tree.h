#pragma once

#include <map>
#include <memory>
#include <queue>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/engine.h"

namespace sh {

/// Owns a run's objects and takes their components through their steps.
class SceneTree {
public:
    explicit SceneTree(const StepOrderTable& stepOrder);

    Object& Root() const { return *root; }

    /// An empty child that stays dormant until `RefreshActivity`.
    Object& NewObject(std::string name, Object& parent);
    /// A dormant copy of `original` under `parent`.
    Object& Copy(const Object& original, Object& parent);
    /// A top object outside the scene, below which nothing ever runs.
    static std::unique_ptr<Object> NewShelf();
    /// The dormant copy of a prefab, or null.
    Object* Template(const std::string& prefab, const Location& where, Problems& problems);
    /// The parent of the dormant copies that have been asked for so far.
    const Object& Templates() const { return *templateShelf; }
    void Enrol(Component& component);

    /// Builds the listed objects and runs their creation and enable steps, unless there are problems.
    void Open(const Node& objects, Problems& problems);
    /// Runs the last steps of the scene's objects, then frees them.
    void Close(bool alsoKeptObjects);
    bool IsClosing() const { return closing; }
    void Keep(Object& object) { kept.emplace_back(object); }

    /// Brings the object and all below it in line with their switches.
    void RefreshActivity(Object& object);
    /// Runs whichever of the creation, enable and disable steps the component is owed.
    void Refresh(Component& component);

    void DestroyAt(Object& object, double time) { doomedObjects.push_back({object, time}); }
    void RemoveAtEndOfFrame(Component& component) { doomedComponents.emplace_back(component); }

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestructions();
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

private:
    using ComponentList = std::vector<Component*>;

    /// A component's place in a queue.
    struct Turn {
        int priority = 0;
        std::uint64_t serial = 0;
        Ref<Component> component;

        auto operator<=>(const Turn& other) const {
            return std::pair(priority, serial) <=> std::pair(other.priority, other.serial);
        }
    };

    /// The components that take one kind of per-frame step.
    struct Round {
        void (Component::*step)();
        bool Component::* wanted;
        bool Component::* listed;
        std::vector<Turn> turns;
        std::vector<Turn> joining;

        void Join(Component& component);
        void Run();
    };

    struct Doomed {
        Ref<Object> object;
        double time = 0;
    };

    Object& CopyTree(const Object& original, Object& parent, Counterparts& counterparts);
    static void SpreadActivity(Object& object, bool active, ComponentList& affected);
    static void Gather(const Object& object, ComponentList& components);
    static void Sort(ComponentList& components, int StepOrder::* priority);
    static void Create(Component& component);
    void Awaken(ComponentList components);
    void Retire(const ComponentList& components);
    void RetireAndFree(const std::vector<Ref<Object>>& objects);
    void Notify(const char* step, const std::function<void(Component&)>& notice);

    const StepOrderTable& stepOrder;
    std::unordered_map<std::type_index, StepOrder> orderByType;
    std::uint64_t nextSerial = 1;
    std::unique_ptr<Object> templateShelf;
    std::unique_ptr<Object> root;
    std::map<std::string, Object*> templates;
    std::vector<Ref<Object>> kept;
    std::priority_queue<Turn, std::vector<Turn>, std::greater<>> starts;
    Round updates;
    Round lateUpdates;
    std::vector<Doomed> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    bool closing = false;
};

}  // namespace sh
