/*
 * Turns each registered command into a subcommand and runs the one given. Parsing only stores the
 * action in `chosen`, which runs afterwards, so what it throws is printed below and ends with
 * status 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "command.h"

int main(int argc, char** argv) {
    try {
        CLI::App app("The editor's and the tester's tools for Second Helpings.", "helpings-dev");
        app.require_subcommand(1);
        sh::Command::Action chosen;
        for (const sh::Command* command : sh::Command::All()) {
            CLI::App* options = app.add_subcommand(command->name, command->summary);
            options->callback([&chosen, action = command->define(*options)] { chosen = action; });
        }
        CLI11_PARSE(app, argc, argv);
        return chosen();
    } catch (const std::exception& error) {
        fmt::print(stderr, "helpings-dev: {}\n", error.what());
        return 1;
    }
}
