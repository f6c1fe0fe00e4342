/*
 * Plays a restaurant badly, then checks that it can still be played well. A coroutine picks random
 * stations and pads and sends the player to them, while the loop that drives it steps the world
 * and then the coroutine's scheduler. After each careless minute a fresh autoplayer must serve
 * more customers within a time limit. The same world runs through the rounds, so whatever mess is
 * left behind piles up.
 */
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "support/autoplay.h"

namespace sh {
namespace {

/// Goes to any source, sink, bin or pad at all, and stands there for a while.
class CarelessPlayer {
public:
    explicit CarelessPlayer(std::uint64_t seed) : random(seed) {}

    int placesVisited = 0;

    /// Plays for `seconds`, or until something else takes the focus.
    void Play(TestWorld& world, double seconds) {
        around.Look();
        const RoutineHandle wandering = scheduler.Add(Wander(), {}, typeid(*this));
        Scheduler::Begin(wandering);
        for (const double end = Time::Now() + seconds; Time::Now() < end && CanSteer();) {
            world.Step();
            scheduler.Step();
        }
        // The routine never returns by itself, so it is stopped here. Lifting the finger and
        // stepping once more keeps a half-finished drag from reaching into what is played next.
        wandering.Stop();
        finger.Lift();
        world.Step();
    }

private:
    Routine Wander() {
        for (;;) {
            std::vector<Ref<Object>> places;
            const auto add = [&](const auto& stations) {
                for (const auto& station : stations) {
                    if (station && OpenTrigger(station->Owner())) places.emplace_back(station->Owner());
                }
            };
            add(around.sources);
            add(around.sinks);
            add(around.bins);
            for (const Offer& offer : around.Offers()) {
                if (!offer.IsInMenu()) places.push_back(offer.place);
            }
            // The list is built anew on each pass; a place that is both source and sink is in it
            // twice, and so is twice as likely.
            if (!places.empty()) {
                const Ref<Object> place = places[random.Range(0, static_cast<int>(places.size()))];
                if (co_await legwork.Do({.place = place})) ++placesVisited;
            }
            // Also waits when there was nowhere to go; without it an empty list would loop forever
            // inside one step.
            co_await Seconds(random.Range(0.0f, 5.0f));
        }
    }

    RandomSource random;
    Finger finger;
    Surroundings around;
    Planner planner{around};
    // Built from the three members above, so it must stay declared after them.
    Legwork legwork{finger, around, planner};
    Scheduler scheduler;
};

class CarelessPlaythrough : public testing::TestWithParam<std::string> {};

TEST_P(CarelessPlaythrough, CanAlwaysBePutRight) {
    constexpr int kRounds = 25;
    TestWorld world;
    world.Open(GetParam());
    CarelessPlayer careless(1);
    for (int round = 0; round < kRounds; ++round) {
        world.Play(1);
        careless.Play(world, 60);

        // A sensible player takes over, and must find a way to serve somebody.
        Autoplayer autoplayer;
        autoplayer.travels = false;
        std::optional<int> before;
        const auto hasServed = [&] {
            const RestaurantRecord* record = autoplayer.Record().Find(GetParam());
            if (record && !before) before = record->customersServed;
            // The bar rises with the rounds: 3 more customers in round 0, 27 more in round 24.
            return record && (record->finished || record->customersServed >= *before + 3 + round);
        };
        ASSERT_TRUE(AutoplayUntil(world, autoplayer, hasServed, 400)) << "round " << round;
        if (autoplayer.Record().Find(GetParam())->finished) break;
    }
    EXPECT_GE(careless.placesVisited, 50);
}

INSTANTIATE_TEST_SUITE_P(, CarelessPlaythrough, testing::Values("JuiceBar", "Buffet", "Bakery", "Mexican", "Sushi"),
                         [](const auto& run) { return run.param; });

}  // namespace
}  // namespace sh
