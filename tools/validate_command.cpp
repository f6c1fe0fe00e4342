/*
 * Loads a content folder into a game of its own, prints each problem found and gives status 1 if
 * there was one, or a fault.
 */
#include <CLI/CLI.hpp>

#include "app/game_setup.h"
#include "command.h"
#include "engine/content/content_files.h"
#include "engine/content/validation.h"
#include "engine/core/files.h"

namespace sh {
namespace {

int Validate(const std::filesystem::path& folder) {
    const TemporaryFolder data;
    const auto content = std::make_shared<ContentFiles>(folder);
    const auto engine = CreateGame({.content = content, .dataFolder = data.Path()});
    Problems problems = ValidateContent();
    // Looked for by itself, so that its absence is reported under the file where it belongs.
    if (!content->Find("scenes", kFirstScene)) {
        const std::string file = folder / "scenes" / fmt::format("{}.yaml", kFirstScene);
        problems.Add({&file, 1}, "the first scene is missing");
    }
    for (const std::string& problem : problems.All()) fmt::print("{}\n", problem);
    return problems.Empty() && FaultCount() == 0 ? 0 : 1;
}

const Command kCommand("validate", "Load all content and print each error", [](CLI::App& options) -> Command::Action {
    // The folder found here is the default, and an argument overwrites it before the action reads
    // it.
    const auto folder = std::make_shared<std::string>(FindContentFolder());
    options.add_option("CONTENT_DIR", *folder, "The content to check, in place of the game's own")
        ->check(CLI::ExistingDirectory);
    return [folder] { return Validate(*folder); };
});

}  // namespace
}  // namespace sh
