/*
 * Keeps the score of an autoplayer run by sampling the open scene every tenth frame, and judges
 * goals against what it has stored. Observe finds or creates the scene's record, brings its time,
 * level, locks, customers and dry spell up to date, and then looks for people who have stalled.
 * HasReached reads those records alone, so a goal counts as met only from the sample after the
 * game gets there. Goals should pass CheckGoal first, because HasReached takes a level that it
 * cannot parse to mean the end of the scene.
 */
#include "autoplayer/play_record.h"

#include <charconv>

#include "engine/scene/scene.h"
#include "game/agents/customers/common_customer_manager.h"
#include "game/agents/person.h"
#include "game/foundation/core/restaurant_type.h"
#include "game/player/progress/experience_manager.h"

namespace sh {
namespace {

constexpr int kFramesBetweenNotes = 10;
constexpr std::string_view kEnd = "end";

// The whole text has to be a number: "12" gives 12, while "", "12x", "-1" and a number too large
// for an int give nothing.
std::optional<int> ParseLevel(std::string_view text) {
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    return error == std::errc() && stop == end && level >= 0 ? std::optional(level) : std::nullopt;
}

}  // namespace

void RestaurantRecord::Describe(Fields& fields) {
    fields.Optional("level", level).Optional("minutes", minutes).Optional("customers_served", customersServed);
    fields.Optional("locks_left", locksLeft).Optional("longest_dry_seconds", longestDrySeconds);
}

void PlayRecord::Observe(const Surroundings& around) {
    if (!ExperienceManager::Instance || Time::Frame() % kFramesBetweenNotes != 0) return;
    if (!Find(Scene::Name())) restaurants.push_back({.scene = Scene::Name()});
    RestaurantRecord& record = *std::ranges::find(restaurants, Scene::Name(), &RestaurantRecord::scene);
    // One sample stands for ten frames, so this frame's length is multiplied up: a frame of 0.02 s
    // adds 0.2 s.
    const double seconds = Time::RealDelta() * kFramesBetweenNotes;
    record.minutes += seconds / 60;

    const int level = ExperienceManager::Instance->GetLevel();
    const int locksLeft = around.LocksLeft();
    if (level != record.level || locksLeft != record.locksLeft) {
        Log::Info("Autoplayer: {} after {:.1f} min: level {}, {} locks left", record.scene, record.minutes, level,
                  locksLeft);
    }
    record.level = level;
    record.locksLeft = locksLeft;
    record.finished = around.IsFinished();

    // A newly found spawner is counted from zero, so the total of the one before it must not be
    // subtracted from its own.
    if (!spawner) {
        spawner = Scene::FindComponent<CustomerSpawner>();
        servedSoFar = 0;
    }
    const int served = spawner ? spawner.As<CustomerSpawner>()->CustomersServed() : 0;
    // The exchange stores the new total and gives back the old, so only the increase is added: 12
    // before and 15 now adds 3.
    record.customersServed += served - std::exchange(servedSoFar, served);

    const std::vector<Offer> offers = around.Offers();
    const bool canBuy = std::ranges::any_of(offers, [](const Offer& offer) { return offer.price <= MoneyInHand(); });
    // The dry clock runs while no offer is affordable and there is still an offer or a lock left,
    // even a lock whose pad is not open yet. One affordable offer sets it back to zero.
    drySeconds = canBuy || (offers.empty() && locksLeft == 0) ? 0 : drySeconds + seconds;
    record.longestDrySeconds = std::max(record.longestDrySeconds, std::round(drySeconds));

    NoteStalls(around);
}

void PlayRecord::NoteStalls(const Surroundings& around) {
    for (const Ref<Person>& person : around.people) {
        if (!person || !person->IsLive() || person->SecondsWithoutProgress() < kSecondsToStall) continue;
        // The insertion fails for a serial that is already in the set, so a person is reported and
        // counted once however long the stall lasts.
        if (!stalled.insert(person->Owner().Serial()).second) continue;
        const Vec3 at = person->Position();
        fmt::print(stderr, "{} has stalled in {} at ({:.1f}, {:.1f}) in {}, {:.0f} s into the run\n",
                   person->Owner().Path(), person->Activity(), at.x, at.z, Scene::Name(), Time::RealNow());
    }
}

const RestaurantRecord* PlayRecord::Find(std::string_view scene) const {
    const auto found = std::ranges::find(restaurants, scene, &RestaurantRecord::scene);
    return found == restaurants.end() ? nullptr : &*found;
}

bool PlayRecord::HasReached(std::string_view goal) const {
    if (goal == kEnd) {
        // Enum values without a name are not counted as restaurants. The goal is met when there
        // are as many finished records as named types.
        const auto kinds = std::ranges::count_if(EnumNames<RestaurantType>(), [](auto name) { return !name.empty(); });
        return std::ranges::count(restaurants, true, &RestaurantRecord::finished) == kinds;
    }
    const std::size_t colon = goal.find(':');
    const RestaurantRecord* record = Find(goal.substr(0, colon));
    if (!record) return false;
    // "Buffet:12" asks for level 12 or higher; in "Buffet:end" the second part does not parse, so
    // the finished flag decides.
    const std::optional<int> level = ParseLevel(goal.substr(colon + 1));
    return level ? record->level >= *level : record->finished;
}

std::string PlayRecord::CheckGoal(const std::string& goal) {
    if (goal == kEnd) return {};
    const std::size_t colon = goal.find(':');
    if (colon == std::string::npos || (goal.substr(colon + 1) != kEnd && !ParseLevel(goal.substr(colon + 1)))) {
        return "a goal is SCENE:LEVEL, SCENE:end or end";
    }
    const std::string scene = goal.substr(0, colon);
    return Scene::Exists(scene) ? "" : fmt::format("there is no scene named '{}'", scene);
}

}  // namespace sh
