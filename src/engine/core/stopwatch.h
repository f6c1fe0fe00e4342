#pragma once

#include <chrono>

namespace sh {

/// Where the wall time of physics or navigation has gone, for the benchmark. The game never reads it.
struct TimeSpent {
    double inSteps = 0;    ///< Seconds in the system's own step, the library's included and game callbacks not.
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

}  // namespace sh
