#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/core/time.h"
#include "engine/routines/routine.h"
#include "engine/scene/object.h"

namespace sh {

class Collider;
class Component;

using ComponentFactory = std::unique_ptr<Component> (*)();

/// When a class's steps run among those of other classes: lower first, equals in order of creation.
struct StepOrder {
    int create = 0;  ///< Creation and enable steps.
    int start = 0;   ///< First-frame step.
    int update = 0;  ///< Per-frame and late per-frame steps.
    int notice = 0;  ///< Pause, focus and quit notices, and the destruction steps when a scene closes.
};

/// Behaviour attached to an object. A fault in one of its steps ends that step alone.
class Component : public Tracked {
public:
    Object& Owner() const { return *owner; }
    Vec3 Position() const { return owner->Position(); }
    const Location& Origin() const { return origin; }

    /// Another component of the same object.
    template <class T>
    Ref<T> Get() const {
        return owner->Get<T>();
    }

    bool IsEnabled() const { return enabled; }
    /// Whether it is between its enable and its disable step: enabled, on an active object.
    bool IsLive() const { return live; }
    /// Runs the enable or disable step inside the call. Routines go on while a component is disabled.
    void SetEnabled(bool value);

    /// Takes this component off its object at the end of the frame.
    void Remove();

    /// Runs `routine` to its first wait, and from there on frame by frame until it ends, is stopped, or the object is
    /// deactivated or destroyed. On an inactive object nothing runs. `name` is a literal for `StopRoutines`.
    RoutineHandle Run(Routine routine, std::string_view name = {});
    /// Calls `action` after `seconds` of game time, as a routine of this component.
    RoutineHandle After(double seconds, std::function<void()> action);
    void StopRoutines(std::string_view name);
    void StopAllRoutines();

    /// Lists the authored fields. Content may also give any component `enabled: false`.
    virtual void Describe(Fields& /*fields*/) {}

    /// Reports, at `Origin()`, what content got wrong beyond single fields. Only validation calls it: the whole scene
    /// is there, and no step has run.
    virtual void Check(Problems& /*problems*/) {}

protected:
    /// Once, when the object is first active, also on a disabled component. Authored references are set by then.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// The first-frame step: once, before its first per-frame step.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Once, if the creation step ran. Everything that goes with it is still readable.
    virtual void OnDestroy() {}

    virtual void OnPause(bool /*paused*/) {}
    /// Every scene gains focus after its first-frame steps.
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

public:
    // Contacts of a collider on this object. They also reach disabled components.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

protected:
    /// For engine systems: has `OnMoved` called when the object's world pose changes.
    void WatchPose();

private:
    friend class Object;
    friend class SceneTree;
    friend class SceneBuilder;

    // These two take a class that does not override them off the frame's lists.
    virtual void OnUpdate() { updates = false; }
    virtual void OnLateUpdate() { lateUpdates = false; }

    /// Called from inside the move, and not again until the pose has been read. It must only take note.
    virtual void OnMoved() {}

    Object* owner = nullptr;
    ComponentFactory factory = nullptr;
    Location origin;
    StepOrder order;
    std::uint64_t serial = 0;
    std::vector<RoutineHandle> routines;
    bool enabled = true;
    bool created = false;
    bool live = false;
    bool started = false;
    bool destroyed = false;
    bool updates = true;
    bool lateUpdates = true;
    bool listedForUpdate = false;
    bool listedForLateUpdate = false;
};

namespace Components {

bool Register(std::string_view name, ComponentFactory factory);

/// The factory of the class that content calls `name`, or null.
ComponentFactory Find(std::string_view name);

/// The names of all registered classes, sorted.
std::vector<std::string_view> Names();

}  // namespace Components
}  // namespace sh

/// Makes a component class known to content under its own name. Written once, in the class's .cpp file.
#define SH_COMPONENT(Type)                                                             \
    [[maybe_unused]] static const bool kRegistered##Type = ::sh::Components::Register( \
        #Type, []() -> std::unique_ptr<::sh::Component> { return std::make_unique<Type>(); })
