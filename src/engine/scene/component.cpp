/*
 * Implements the parts of a component that reach the engine: enabling, removal, routines, and the
 * table from class names to factories. Routines go to the engine's scheduler, while the component
 * keeps handles so that it can stop them by name or all at once.
 */
#include "engine/scene/component.h"

#include "engine/routines/scheduler.h"
#include "engine/scene/scene_tree.h"

namespace sh {
namespace {

// Built on first use, because classes register during static initialization, when the order
// between .cpp files is not fixed.
std::map<std::string_view, ComponentFactory>& Factories() {
    static std::map<std::string_view, ComponentFactory> factories;
    return factories;
}

Routine CallAfter(double seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

void Component::SetEnabled(bool value) {
    if (std::exchange(enabled, value) != value) Engine::Current().Tree().Refresh(*this);
}

void Component::Remove() {
    Engine::Current().Tree().RemoveAtEndOfFrame(*this);
}

RoutineHandle Component::Run(Routine routine, std::string_view name) {
    if (!routine || !owner->IsActive() || destroyed) return {};
    std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    RoutineHandle handle = Engine::Current().Routines().Add(std::move(routine), name, typeid(*this));
    // Listed before it begins, so that StopAllRoutines already reaches it when called from the
    // routine's first stretch.
    routines.push_back(handle);
    Scheduler::Begin(handle);
    return handle;
}

RoutineHandle Component::After(double seconds, std::function<void()> action) {
    return Run(CallAfter(seconds, std::move(action)));
}

void Component::StopRoutines(std::string_view name) {
    // Goes over a copy, since stopping frees a coroutine, and destructors in it may change the
    // list.
    for (const RoutineHandle& handle : std::vector(routines)) {
        if (Scheduler::IsNamed(handle, name)) handle.Stop();
    }
}

void Component::StopAllRoutines() {
    for (const RoutineHandle& handle : std::exchange(routines, {})) handle.Stop();
}

void Component::WatchPose() {
    owner->watched = true;
}

bool Components::Register(std::string_view name, ComponentFactory factory) {
    // A name already taken keeps its first factory, and the result is false.
    return Factories().emplace(name, factory).second;
}

ComponentFactory Components::Find(std::string_view name) {
    const auto found = Factories().find(name);
    return found == Factories().end() ? nullptr : found->second;
}

std::vector<std::string_view> Components::Names() {
    std::vector<std::string_view> names;
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

}  // namespace sh
