#pragma once

#include <chrono>
#include <optional>

namespace sh {

/// Where the wall time of physics or navigation has gone, for the benchmark. The game never reads it.
struct TimeSpent {
    /// Seconds in the system's steps and in the queries that anyone asks of it, the library's included and game
    /// callbacks not.
    double inSystem = 0;
    double inLibrary = 0;  ///< Seconds in calls to the library, from the step or from a query.
};

/// Adds the time it lives to a running total.
class Stopwatch {
public:
    explicit Stopwatch(double& total) : total(total) {}
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;
    ~Stopwatch() { total += std::chrono::duration<double>(Clock::now() - start).count(); }

private:
    using Clock = std::chrono::steady_clock;

    double& total;
    Clock::time_point start = Clock::now();
};

/// Adds the time it lives to a system's `inSystem`, unless the physics or the navigation is already being timed: work
/// that one asks of the other, or a query made inside a step, is counted once.
class SystemStopwatch {
public:
    explicit SystemStopwatch(TimeSpent& spent) {
        if (nesting++ == 0) stopwatch.emplace(spent.inSystem);
    }
    SystemStopwatch(const SystemStopwatch&) = delete;
    SystemStopwatch& operator=(const SystemStopwatch&) = delete;
    ~SystemStopwatch() { --nesting; }

private:
    static inline int nesting = 0;
    std::optional<Stopwatch> stopwatch;
};

}  // namespace sh
