/*
 * Plays the game for a set time without a visible window, and publishes a report on how it went.
 * `Run` makes the game, `Play` steps it, with the autoplayer acting before each step if asked for,
 * and `ReportOn` adds what the autoplayer recorded. The status is 0 only if no fault was counted,
 * saving worked and, with the autoplayer, the goal was reached and no agent stalled.
 */
#include <CLI/CLI.hpp>

#include "autoplayer/autoplayer.h"
#include "command.h"
#include "engine/content/json.h"
#include "engine/core/stopwatch.h"
#include "engine/scene/scene.h"
#include "game/foundation/saving/save_folder.h"
#include "game/foundation/saving/save_order.h"
#include "headless_game.h"

namespace sh {
namespace {

struct RunOptions {
    HeadlessGame::Options game;
    double seconds = 0;
    std::string shots;
    double every = 1;
    std::string report;
    bool autoplay = false;
    std::string until;
    bool verbose = false;
};

void Play(HeadlessGame& game, Autoplayer* autoplayer, const RunOptions& options) {
    const auto frames = std::llround(options.seconds / HeadlessGame::kStep);
    // At 30 steps a second, 1 second between shots is 30 frames. An interval of 0.01 would round
    // to 0, and the remainder below would divide by it, so 1 is the least.
    const auto framesPerShot = std::max(1LL, std::llround(options.every / HeadlessGame::kStep));
    for (long long frame = 1; frame <= frames; ++frame) {
        if (autoplayer) {
            autoplayer->Step();
            // Looked at before the step, so a goal reached in the last step goes unseen here;
            // `ReportOn` asks again.
            if (!options.until.empty() && autoplayer->Record().HasReached(options.until)) return;
        }
        if (!options.shots.empty() && frame % framesPerShot == 0) {
            // Shots are numbered from 1: with 30 frames to a shot, frame 30 is 00001.png and frame
            // 60 is 00002.png.
            game.StepAndShoot(fmt::format("{}/{:05}.png", options.shots, frame / framesPerShot));
        } else {
            game.Step();
        }
    }
}

/// Adds the autoplayer's findings, and gives whether all went well.
bool ReportOn(const PlayRecord& record, const std::string& goal, Node& report) {
    Node restaurants = Node::Map();
    // Taken by value, so that rounding the minutes leaves the record itself as it was.
    for (RestaurantRecord restaurant : record.Restaurants()) {
        restaurant.minutes = Rounded(restaurant.minutes);
        restaurants.Set(restaurant.scene, WriteValue(restaurant));
    }
    report.Set("stalled_agents", WriteValue(record.StalledAgents()));
    report.Set("restaurants", restaurants);

    // Without a goal there is nothing to miss, and only stalled agents can fail the run.
    const bool arrived = goal.empty() || record.HasReached(goal);
    if (!arrived) fmt::print(stderr, "The autoplayer did not reach {} in time\n", goal);
    return arrived && record.StalledAgents() == 0;
}

int Run(const RunOptions& options) {
    // Counted from here, so that a run in a process that has faulted before, as in a test, reports its own alone.
    const int faultsBefore = FaultCount();
    Log::SetEnabled(false);
    Log::SetVerbose(options.verbose);
    if (!options.shots.empty()) std::filesystem::create_directories(options.shots);

    double wallSeconds = 0;
    Node report = Node::Map();
    bool wentWell = true;
    {
        // Declared before the game, so it outlives it and times its making and its end as well.
        // `wallSeconds` is read only after this block has closed.
        const Stopwatch stopwatch(wallSeconds);
        HeadlessGame game(options.game);
        if (const std::string mistake = options.until.empty() ? "" : PlayRecord::CheckGoal(options.until);
            !mistake.empty()) {
            throw std::runtime_error(mistake);
        }
        Autoplayer autoplayer;
        Play(game, options.autoplay ? &autoplayer : nullptr, options);
        // The scene, time and hash are read before `Quit`, so they describe the game as play left
        // it.
        report.Set("scene", WriteValue(Scene::Name()));
        report.Set("game_seconds", WriteValue(Rounded(Time::RealNow())));
        report.Set("state_hash", WriteValue(fmt::format("{:016x}", game.GetEngine().StateHash())));
        if (options.autoplay) wentWell = ReportOn(autoplayer.Record(), options.until, report);
        game.Quit();  // Its last save may fail too, or be the first to succeed again.
        // Having given up saving comes first, and the reason for unwritten progress is printed
        // only if that did not happen.
        if (const std::string& givenUp = SaveFolder::ReadError(); !givenUp.empty()) {
            fmt::print(stderr, "The game stopped saving: {}\n", givenUp);
            wentWell = false;
        } else if (const std::string& why = SaveOrder::WhyUnwritten(); !why.empty()) {
            fmt::print(stderr, "The latest progress could not be saved in {}: {}\n",
                       game.GetEngine().DataFolder().string(), why);
            wentWell = false;
        }
    }
    report.Set("wall_seconds", WriteValue(Rounded(wallSeconds)));
    // Taken after the block, so that faults from quitting and tearing down the game count too.
    const int faults = FaultCount() - faultsBefore;
    report.Set("faults", WriteValue(faults));
    Publish(report, options.report);
    return wentWell && faults == 0 ? 0 : 1;
}

const Command kCommand("run", "Play without a window, as fast as it goes", [](CLI::App& app) -> Command::Action {
    const auto options = std::make_shared<RunOptions>();
    app.add_option("--scene", options->game.scene, "The scene to open (default: start as the game does)");
    app.add_option("--seconds", options->seconds, "How long to play")->required()->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options->game.dataFolder, "Where saves are kept (default: a temporary folder)");
    app.add_option("--seed", options->game.seed, "The seed of the game's random numbers");
    CLI::Option* shots = app.add_option("--shots", options->shots, "A folder for screenshots");
    app.add_option("--every", options->every, "Seconds between screenshots")->needs(shots)->check(CLI::PositiveNumber);
    app.add_option("--report", options->report, "A file for the report, as JSON");
    CLI::Option* autoplay = app.add_flag("--autoplay", options->autoplay, "Let the autoplayer play");
    app.add_option("--until", options->until, "Its goal: SCENE:LEVEL, SCENE:end or end; --seconds is then its limit")
        ->needs(autoplay);
    app.add_flag("--verbose", options->verbose, "Print the game's log");
    return [options] { return Run(*options); };
});

}  // namespace
}  // namespace sh
