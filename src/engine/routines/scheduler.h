#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/routines/routine.h"

namespace sh {

/// Resumes the started routines, in the order in which they were started.
class Scheduler {
public:
    /// Registers the routine without running it. `owner` is named when it faults.
    RoutineHandle Add(Routine routine, std::string_view name, const std::type_info& owner);
    /// Runs a routine that was just added to its first wait.
    static void Begin(const RoutineHandle& handle);
    static bool IsNamed(const RoutineHandle& handle, std::string_view name);

    void Step();
    void EndFrame();

private:
    static void Resume(Fiber& fiber);

    std::vector<std::shared_ptr<Fiber>> fibers;
};

}  // namespace sh
