/*
 * Measures a restaurant with the autoplayer at the controls, and reports speed, frame times,
 * memory and startup time. RunBench has Bench play until the place is finished and staffed, then
 * times five minutes of simulation and one minute of drawn frames, with a soak after them on
 * request. Startup comes last: the program runs itself again as a child with --launch-on, which
 * leads to LaunchToFirstFrame and ends there. Frame times collect in Bench::frameSeconds, where
 * the unlocks drawn during BuildUp count along with the later minute.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <thread>

#include "app/game_setup.h"
#include "autoplayer/autoplayer.h"
#include "command.h"
#include "engine/audio/audio.h"
#include "engine/core/stopwatch.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "game/foundation/saving/data_handler.h"
#include "headless_game.h"

namespace sh {
namespace {

// Durations are in seconds. Simulate and Draw divide theirs by HeadlessGame::kStep to get a number
// of frames, so they measure game time and not wall time.
constexpr double kLongestBuildUp = 90 * 60;
constexpr double kSimulatedSeconds = 5 * 60;
constexpr double kDrawnSeconds = 60;
constexpr int kUnlocksDrawn = 5;
constexpr double kSecondsDrawnPerUnlock = 5;
constexpr double kSoakSeconds = 2 * 60 * 60;
constexpr int kSoakSceneChanges = 50;

struct BenchOptions {
    std::string scene = "Buffet";
    std::string report;
    std::string launchOn;
    bool soak = false;
};

// The first number in statm is the total size and the second the resident pages, so the second
// read overwrites the first on purpose. With pages of 4096 bytes, 25600 of them make 100 MB.
double ResidentMegabytes() {
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return Rounded(pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024));
}

/// Has sounds synthesised and mixed as they are for a player, and played to nobody.
void OpenSilentSoundCard() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Use<Audio>().OpenSoundCard();
}

/// Plays one restaurant with the autoplayer, and times the game's own share of each frame.
class Bench {
public:
    Bench(const std::string& scene, const std::string& dataFolder) : game({.scene = scene, .dataFolder = dataFolder}) {
        OpenSilentSoundCard();
        autoplayer.travels = false;
        DataHandler::Instance->SetData(DataType::LastOpenedScene, scene);
    }

    /// Builds the whole restaurant, and draws the last unlocks.
    void BuildUp() {
        // Starting from zero keeps the first pass from looking like an unlock, since no count is
        // below zero. Later a fall from 5 to 4 is drawn, and one from 6 to 5 is not.
        int locksLeft = 0;
        do {
            Simulate(HeadlessGame::kStep);
            const int before = std::exchange(locksLeft, autoplayer.Around().LocksLeft());
            if (locksLeft < before && locksLeft < kUnlocksDrawn) Draw(kSecondsDrawnPerUnlock);
            if (Time::RealNow() > kLongestBuildUp) throw std::runtime_error("the autoplayer did not finish");
        } while (!autoplayer.Around().IsFinished() || !autoplayer.Around().IsStaffed());
    }

    /// Gives the wall seconds that the game took.
    double Simulate(double seconds) {
        double spent = 0;
        for (auto frames = std::lround(seconds / HeadlessGame::kStep); frames > 0; --frames) {
            autoplayer.Step();
            // Started after the autoplayer's step, so its thinking is not charged to the game.
            // Each pass adds its time to the sum when the stopwatch goes out of scope.
            const Stopwatch stopwatch(spent);
            game.Step();
        }
        return spent;
    }

    void Draw(double seconds) {
        // The first picture after a stretch without any builds what a running game has long had.
        game.StepAndDraw();
        for (auto frames = std::lround(seconds / HeadlessGame::kStep); frames > 0; --frames) {
            autoplayer.Step();
            // The stopwatch writes into the new last element through a reference, so nothing may
            // be added to the vector until this pass ends.
            const Stopwatch stopwatch(frameSeconds.emplace_back());
            game.StepAndDraw();
        }
    }

    // Needs at least one drawn frame. Sorts the times in place and takes the nearest rank: of 101
    // frames, 0.5 picks index 50, 0.99 picks 99 and 1 picks the slowest, 100.
    double FrameMilliseconds(double quantile) {
        std::ranges::sort(frameSeconds);
        return 1000 * frameSeconds.at(std::lround(quantile * static_cast<double>(frameSeconds.size() - 1)));
    }

    // Loads the same scene again 50 times and plays 7200 / 50 = 144 s after each load, so memory
    // kept from one load to the next adds up in the final figure.
    void Soak() {
        for (int change = 0; change < kSoakSceneChanges; ++change) {
            Scene::Load(Scene::Name());
            Simulate(kSoakSeconds / kSoakSceneChanges);
            game.StepAndDraw();
        }
    }

private:
    HeadlessGame game;
    Autoplayer autoplayer;
    std::vector<double> frameSeconds;
};

// A running total, like the one below; RunBench takes it before and after a stretch and uses the
// difference.
double SecondsInLibraries() {
    return Use<Physics>().Spent().inLibrary + Use<Navigation>().Spent().inLibrary;
}

double SecondsInPhysicsAndNavigation() {
    return Use<Physics>().Spent().inSystem + Use<Navigation>().Spent().inSystem;
}

/// Starts as the game does, draws until the loading screen has gone, and leaves without saving.
[[noreturn]] void LaunchToFirstFrame(const std::string& dataFolder) {
    HeadlessGame game({.dataFolder = dataFolder});
    OpenSilentSoundCard();
    // What the game waits for must not pass any quicker than it does for a player.
    const auto playFrame = [&game] {
        // The end is fixed before the frame is played, so only the rest of the step is slept away,
        // and a frame that overruns it is followed by no sleep.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(HeadlessGame::kStep);
        game.StepAndDraw();
        std::this_thread::sleep_until(end);
    };
    while (Scene::Name() == kFirstScene) playFrame();
    while (Use<Panel>().Root().Require("LoadingScreen")->IsShown()) playFrame();
    // Ends the process without running destructors or exit handlers. The parent takes the zero as
    // a successful start.
    _exit(0);
}

double StartupMilliseconds(const std::string& dataFolder) {
    // The null pointer ends the list, as posix_spawn requires. The first entry is only a name,
    // because the program to run is given as /proc/self/exe.
    std::array<const char*, 5> arguments{"helpings-dev", "bench", "--launch-on", dataFolder.c_str(), nullptr};
    double seconds = 0;
    pid_t child = 0;
    // Starts as a failure, so that a spawn that never happens is reported like a child that ends
    // badly.
    int status = 1;
    {
        // The inner block ends the stopwatch before the seconds are read, and it covers the
        // child's whole life from spawn to exit.
        const Stopwatch stopwatch(seconds);
        const auto list = const_cast<char**>(arguments.data());
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, list, environ) == 0) waitpid(child, &status, 0);
    }
    if (status != 0) throw std::runtime_error("the game did not start");
    return seconds * 1000;
}

int RunBench(const BenchOptions& options) {
    Log::SetEnabled(false);
    // Does not return: in the child process nothing below is run.
    if (!options.launchOn.empty()) LaunchToFirstFrame(options.launchOn);

    const TemporaryFolder data;
    Node report = Node::Map();
    const auto note = [&report](const char* name, double value) { report.Set(name, WriteValue(Rounded(value))); };
    report.Set("scene", WriteValue(options.scene));
    {
        // The block destroys this game before the child is started on the same data folder, while
        // the folder itself lasts until the function returns.
        Bench bench(options.scene, data.Path());
        bench.BuildUp();

        const double librariesBefore = SecondsInLibraries();
        const double systemsBefore = SecondsInPhysicsAndNavigation();
        const double spent = bench.Simulate(kSimulatedSeconds);
        // Game seconds per wall second: 300 s simulated in 3 s gives 100.
        note("sim_speedup", kSimulatedSeconds / spent);
        // Time spent by the whole game against the part spent in the libraries: 1.5 means half as
        // much again on top of them.
        note("sim_over_libraries", spent / (SecondsInLibraries() - librariesBefore));
        note("sim_over_physics_and_navigation", spent / (SecondsInPhysicsAndNavigation() - systemsBefore));

        bench.Draw(kDrawnSeconds);
        note("frame_ms_median", bench.FrameMilliseconds(0.5));
        note("frame_ms_p99", bench.FrameMilliseconds(0.99));
        note("frame_ms_worst", bench.FrameMilliseconds(1));
        note("rss_mb", ResidentMegabytes());
        if (options.soak) {
            bench.Soak();
            note("rss_mb_after_soak", ResidentMegabytes());
        }
    }
    note("startup_ms", StartupMilliseconds(data.Path()));
    Publish(report, options.report);
    // Faults change only the exit status; the report has been published by then either way.
    return FaultCount() == 0 ? 0 : 1;
}

const Command kCommand("bench", "Measure the busiest restaurant, fully built", [](CLI::App& app) -> Command::Action {
    // The parser fills these in after this function has returned, so the action shares ownership
    // to keep them alive.
    const auto options = std::make_shared<BenchOptions>();
    app.add_option("--report", options->report, "A file for the figures, as JSON");
    app.add_option("--scene", options->scene, "The restaurant")->capture_default_str();
    app.add_flag("--soak", options->soak, "Also measure memory after two game hours and 50 scene changes");
    // The empty group hides the option from the help, as it is meant for the child process alone.
    app.add_option("--launch-on", options->launchOn)->group("");
    return [options] { return RunBench(*options); };
});

}  // namespace
}  // namespace sh
