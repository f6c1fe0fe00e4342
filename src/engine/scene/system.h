#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/ref.h"

namespace sh {

/// The places in a frame at which systems step, in order.
enum class Phase {
    // First-frame steps come before these.
    Input,
    Physics,
    // Per-frame steps, then routines.
    Tweens,
    Navigation,
    Animation,
    // Late per-frame steps.
    Cameras,
    Effects,
    Screens,
    Sound,
    // Drawing, end-of-frame routines, destruction.
    Never,
};

/// A service of the engine that lives for the whole run. It outlives every object and asset.
class System : public Tracked {
public:
    explicit System(Phase phase = Phase::Never) : phase(phase) {}

    Phase GetPhase() const { return phase; }

    virtual void Step() {}

    /// The scene's creation and enable steps have run; its first-frame steps have not.
    virtual void OnSceneOpened() {}

    /// The scene's objects are gone. Drop what belonged to them, without callbacks.
    virtual void OnSceneClosed() {}

    virtual void OnPause(bool /*paused*/) {}

private:
    Phase phase;
};

namespace detail {
System& AddSystem(std::unique_ptr<System> system);

template <class T>
inline Ref<T> systemInUse;
}  // namespace detail

/// Hands the running engine its `T`, which may be an interface, built elsewhere.
template <class T>
T& Provide(std::unique_ptr<T> system) {
    detail::systemInUse<T> = system.get();
    return static_cast<T&>(detail::AddSystem(std::move(system)));
}

/// The running engine's `T` if it has one.
template <class T>
Ref<T> FindSystem() {
    return detail::systemInUse<T>;
}

/// The running engine's `T`, made on first use.
template <class T>
T& Use() {
    if (T* system = detail::systemInUse<T>.Get()) return *system;
    return Provide(std::make_unique<T>());
}

}  // namespace sh
