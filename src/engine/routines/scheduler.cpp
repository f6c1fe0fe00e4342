/*
 * Keeps started routines as fibers and resumes them when the wait they are suspended on comes due.
 * A co_await on a Wait stores that wait and the coroutine's handle in the current fiber. Step
 * checks the stored waits; EndFrame serves the end-of-frame ones and then drops stopped fibers. A
 * fiber's code runs inside Enter, which sets currentFiber and turns a standard exception into a
 * reported fault that ends that fiber. Handles lock the fiber on each use and find nothing once it
 * is gone.
 */
#include "engine/routines/scheduler.h"

#include <ranges>

#include "engine/core/fault.h"
#include "engine/core/time.h"

namespace sh {

namespace {

// Whether the end of the frame has anything to do; most frames it has not.
bool endOfFrameAwaited = false;
bool stoppedSinceSweep = false;

}  // namespace

struct Fiber {
    Wait wait;
    std::int64_t waitingSince = 0;
    bool stopped = false;
    bool running = false;
    Routine root;
    // The coroutine that reached the last wait, which may be one nested inside root. Resume
    // continues here.
    std::coroutine_handle<> innermost;
    std::string_view name;
    const std::type_info* owner = nullptr;

    /// Frees the coroutines, unless they are on the stack; then whoever runs them calls this again.
    void Stop() {
        stopped = true;
        stoppedSinceSweep = true;
        if (running) return;
        root = {};
        wait = {};
    }
};

namespace {

/// Keeps a wait of a whole number of frames from taking one more through rounding.
constexpr double kTimeTolerance = 1e-6;

Fiber* currentFiber = nullptr;

/// Runs code that belongs to the fiber, and that may therefore stop it or fail.
template <class Action>
void Enter(Fiber& fiber, Action action) {
    Fiber* const outer = std::exchange(currentFiber, &fiber);
    fiber.running = true;
    try {
        action();
    } catch (const std::exception& error) {
        ReportFault("routine of " + TypeName(*fiber.owner), error.what());
        fiber.stopped = true;
    }
    fiber.running = false;
    currentFiber = outer;
    // Carries out a Stop that came while the fiber ran, and frees a finished or failed one, now
    // that its code has returned.
    if (fiber.stopped) fiber.Stop();
}

bool IsDue(Fiber& fiber, double now, double realNow) {
    switch (fiber.wait.kind) {
        case Wait::Kind::NextFrame: return true;
        case Wait::Kind::EndOfFrame: return false;
        case Wait::Kind::GameTime: return now >= fiber.wait.time;
        case Wait::Kind::RealTime: return realNow >= fiber.wait.time;
        case Wait::Kind::Condition: break;
    }
    bool holds = false;
    // The condition is the routine's own code: it may throw or stop its fiber, and in both cases
    // the fiber must not be resumed.
    Enter(fiber, [&] { holds = fiber.wait.condition(); });
    return holds && !fiber.stopped;
}

}  // namespace

bool detail::IsCurrentFiberStopped() {
    return currentFiber->stopped;
}

void Wait::await_suspend(std::coroutine_handle<> routine) {
    currentFiber->innermost = routine;
    currentFiber->waitingSince = Time::Frame();
    if (kind == Wait::Kind::EndOfFrame) endOfFrameAwaited = true;
    currentFiber->wait = std::move(*this);
}

Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}

Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

Wait Seconds(double seconds) {
    // At a clock of 2.0, Seconds(0.5) is due from 2.499999, so a frame that rounding puts at
    // 2.4999999 still counts.
    return {Wait::Kind::GameTime, Time::Now() + seconds - kTimeTolerance};
}

Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealTime, Time::RealNow() + seconds - kTimeTolerance};
}

Wait Until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

bool RoutineHandle::IsRunning() const {
    const auto target = fiber.lock();
    return target && !target->stopped;
}

void RoutineHandle::Stop() const {
    if (const auto target = fiber.lock()) target->Stop();
}

RoutineHandle Scheduler::Add(Routine routine, std::string_view name, const std::type_info& owner) {
    const auto fiber = fibers.emplace_back(std::make_shared<Fiber>());
    // Read before the move below, which takes the coroutine away from routine.
    fiber->innermost = routine.frame;
    fiber->root = std::move(routine);
    fiber->name = name;
    fiber->owner = &owner;
    return RoutineHandle(fiber);
}

void Scheduler::Begin(const RoutineHandle& handle) {
    Resume(*handle.fiber.lock());
}

bool Scheduler::IsNamed(const RoutineHandle& handle, std::string_view name) {
    const auto fiber = handle.fiber.lock();
    return fiber && fiber->name == name;
}

void Scheduler::Resume(Fiber& fiber) {
    Enter(fiber, [&] {
        fiber.innermost.resume();
        if (!fiber.root.frame.done()) return;
        fiber.stopped = true;
        fiber.root.await_resume();
    });
}

// Both rounds go by index, over those there at the start: a routine may start others.
void Scheduler::Step() {
    const std::int64_t frame = Time::Frame();
    const double now = Time::Now();
    const double realNow = Time::RealNow();
    for (const std::size_t i : std::views::iota(std::size_t{0}, fibers.size())) {
        // The reference stays good when a started routine makes the vector grow, since fibers are
        // held by pointer and erased only in EndFrame.
        Fiber& fiber = *fibers[i];
        // A wait begun in this frame is left for a later one: with waitingSince 7, the earliest
        // resume is in frame 8, even for Seconds(0).
        if (!fiber.stopped && fiber.waitingSince < frame && IsDue(fiber, now, realNow)) Resume(fiber);
    }
}

void Scheduler::EndFrame() {
    // Cleared before the round, so a routine that waits for the end of the frame again sets it
    // anew and is served next frame.
    if (std::exchange(endOfFrameAwaited, false)) {
        for (const std::size_t i : std::views::iota(std::size_t{0}, fibers.size())) {
            Fiber& fiber = *fibers[i];
            if (!fiber.stopped && fiber.wait.kind == Wait::Kind::EndOfFrame) Resume(fiber);
        }
    }
    if (std::exchange(stoppedSinceSweep, false)) {
        std::erase_if(fibers, [](const auto& fiber) { return fiber->stopped; });
    }
}

}  // namespace sh
