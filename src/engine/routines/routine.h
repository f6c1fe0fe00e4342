#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace sh {

/// One started routine with the routines it awaits. Private to the scheduler.
struct Fiber;

namespace detail {

/// Whether the fiber that is running now was stopped from inside, and so must not go any further.
bool IsCurrentFiberStopped();

struct PromiseBase {
    struct ResumeParent {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            const std::coroutine_handle<> parent = self.promise().parent;
            return parent && !IsCurrentFiberStopped() ? parent : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    std::suspend_always initial_suspend() noexcept { return {}; }
    ResumeParent final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    std::coroutine_handle<> parent;
    std::exception_ptr error;
};

template <class T>
struct ResultPromise : PromiseBase {
    void return_value(T value) { result = std::move(value); }
    T Take() { return std::move(result).value(); }
    std::optional<T> result;
};

template <>
struct ResultPromise<void> : PromiseBase {
    void return_void() {}
    void Take() {}
};

}  // namespace detail

/// Work that spans frames, written as a coroutine, and that may `co_return` a `T` to the routine awaiting it.
///
/// It does nothing until it is given to `Component::Run` or awaited; an awaiting parent goes on in the frame in which
/// the child ends. Take arguments by value, and never write one as a lambda that captures.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::ResultPromise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Task() = default;
    Task(Task&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Task() {
        if (frame) frame.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(frame); }

    bool await_ready() const { return !frame; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) {
        frame.promise().parent = parent;
        if (detail::IsCurrentFiberStopped()) return std::noop_coroutine();
        return frame;
    }
    T await_resume() {
        if (!frame) return T();
        if (frame.promise().error) std::rethrow_exception(frame.promise().error);
        return frame.promise().Take();
    }

private:
    friend class Scheduler;
    explicit Task(std::coroutine_handle<promise_type> frame) : frame(frame) {}

    std::coroutine_handle<promise_type> frame;
};

using Routine = Task<void>;

/// What a routine waits for. Made by the functions below, and then awaited.
struct [[nodiscard]] Wait {
    enum class Kind { NextFrame, EndOfFrame, GameTime, RealTime, Condition };

    Kind kind = Kind::NextFrame;
    double time = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == Kind::Condition && !detail::IsCurrentFiberStopped() && condition(); }
    void await_suspend(std::coroutine_handle<> routine);
    void await_resume() const {}
};

Wait NextFrame();

/// Goes on after all steps and the drawing of this frame.
Wait EndOfFrame();

/// Goes on after this much game time, and never in the same frame.
Wait Seconds(double seconds);

/// Like `Seconds`, but runs on while the time scale is 0.
Wait RealSeconds(double seconds);

/// Goes on at once when `condition` holds; otherwise asks again every frame.
Wait Until(std::function<bool()> condition);

/// A started routine. It stays safe to use after the routine has ended, and can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;

    /// Ends the routine. One that stops itself runs on to its next `co_await` and ends there.
    void Stop() const;

    Wait operator co_await() const {
        return Until([handle = *this] { return !handle.IsRunning(); });
    }

private:
    friend class Scheduler;
    explicit RoutineHandle(std::weak_ptr<Fiber> fiber) : fiber(std::move(fiber)) {}

    std::weak_ptr<Fiber> fiber;
};

}  // namespace sh
