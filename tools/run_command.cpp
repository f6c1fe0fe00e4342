#include <CLI/CLI.hpp>

#include "command.h"
#include "engine/content/json.h"
#include "engine/scene/scene.h"
#include "headless_game.h"
#include "stopwatch.h"

namespace sh {
namespace {

struct RunOptions {
    HeadlessGame::Options game;
    double seconds = 0;
    std::string shots;
    double every = 1;
    std::string report;
    bool verbose = false;
};

int Run(const RunOptions& options) {
    Log::SetEnabled(false);
    Log::SetVerbose(options.verbose);
    if (!options.shots.empty()) std::filesystem::create_directories(options.shots);
    const auto frames = std::llround(options.seconds / HeadlessGame::kStep);
    const auto framesPerShot = std::max(1LL, std::llround(options.every / HeadlessGame::kStep));

    const Stopwatch stopwatch;
    Node report = Node::Map();
    {
        HeadlessGame game(options.game);
        for (long long frame = 1; frame <= frames; ++frame) {
            if (!options.shots.empty() && frame % framesPerShot == 0) {
                game.StepAndShoot(fmt::format("{}/{:05}.png", options.shots, frame / framesPerShot));
            } else {
                game.Step();
            }
        }
        report.Set("scene", WriteValue(Scene::Name()));
        report.Set("game_seconds", WriteValue(std::round(Time::RealNow() * 100) / 100));
        report.Set("state_hash", WriteValue(fmt::format("{:016x}", game.GetEngine().StateHash())));
    }
    report.Set("wall_seconds", WriteValue(stopwatch.Seconds()));
    report.Set("faults", WriteValue(FaultCount()));
    Publish(report, options.report);
    return FaultCount() == 0 ? 0 : 1;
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
    app.add_flag("--verbose", options->verbose, "Print the game's log");
    return [options] { return Run(*options); };
});

}  // namespace
}  // namespace sh
