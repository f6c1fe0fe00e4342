#pragma once

#include <set>
#include <string>
#include <vector>

#include "autoplayer/surroundings.h"

namespace sh {

/// How the play of one restaurant went.
struct RestaurantRecord {
    std::string scene;
    int level = 0;
    double minutes = 0;
    int customersServed = 0;
    int locksLeft = 0;
    /// The longest time in which nothing could be afforded while something was left to buy.
    double longestDrySeconds = 0;
    bool finished = false;

    void Describe(Fields& fields);
};

/// Watches a run for its pacing, and for customers and workers that are stuck.
class PlayRecord {
public:
    static constexpr double kSecondsToStall = 60;

    /// Call every frame.
    void Observe(const Surroundings& around);

    /// In the order in which they were first played.
    const std::vector<RestaurantRecord>& Restaurants() const { return restaurants; }
    const RestaurantRecord* Find(std::string_view scene) const;
    int StalledAgents() const { return static_cast<int>(stalled.size()); }

    /// Whether a goal is met: "SCENE:LEVEL", "SCENE:end" (its last level and every lock), or "end" (all of them).
    bool HasReached(std::string_view goal) const;
    /// What is wrong with the way a goal is written; empty when nothing is.
    static std::string CheckGoal(const std::string& goal);

private:
    void NoteStalls(const Surroundings& around);

    std::vector<RestaurantRecord> restaurants;
    std::set<std::uint64_t> stalled;
    Ref<Component> spawner;
    int servedSoFar = 0;
    double drySeconds = 0;
};

}  // namespace sh
