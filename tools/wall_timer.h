#pragma once

#include <chrono>

namespace sh {

/// Measures wall time from its making.
class WallTimer {
public:
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace sh
