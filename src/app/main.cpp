/*
 * Turns the command line into a data folder, a seed and a log setting, then hands over to the
 * desktop game, whose result becomes the exit code.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "app/desktop_game.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    std::string dataFolder;
    // Drawn before parsing, so each run differs unless --seed overwrites it.
    std::uint64_t seed = std::random_device()();
    bool verbose = false;

    CLI::App app("Second Helpings: drag with the mouse to run, and build five restaurants.", "second-helpings");
    app.add_option("--data-dir", dataFolder, "Where saves are kept (default: $XDG_DATA_HOME/second-helpings)")
        ->type_name("DIR");
    app.add_option("--seed", seed, "The seed of the game's random numbers")->type_name("N");
    app.add_flag("--verbose", verbose, "Print the game's log");
    // Leaves main here on --help or a bad argument.
    CLI11_PARSE(app, argc, argv);

    sh::Log::SetEnabled(false);
    sh::Log::SetVerbose(verbose);
    return sh::PlayOnDesktop(dataFolder.empty() ? std::nullopt : std::optional<std::filesystem::path>(dataFolder),
                             seed);
}
