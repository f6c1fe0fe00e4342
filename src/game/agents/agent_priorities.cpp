/*
 * Draws random priorities until one is free, and records the one it finds.
 */
#include "game/agents/agent_priorities.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace sh {

int DrawAgentPriority(std::vector<int>& inUse) {
    constexpr int kLowest = 10;
    constexpr int kBeyondHighest = 90;
    constexpr size_t kMostRecorded = 75;

    int priority = Random::Range(kLowest, kBeyondHighest);
    // At most 75 entries get past this, fewer than the values from 10 up to 90, so the loop can
    // end.
    if (inUse.size() > kMostRecorded) {
        Log::Warning("Agent priories is getting too big");
        return priority;
    }
    while (std::ranges::count(inUse, priority) > 0) priority = Random::Range(kLowest, kBeyondHighest);
    inUse.push_back(priority);
    return priority;
}

}  // namespace sh
