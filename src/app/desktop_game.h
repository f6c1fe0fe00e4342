#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace sh {

/// Plays the game in a window until it is closed, keeping its saves in `dataFolder` or else the usual folder. Gives the
/// process's exit code: 0, or 1 when the game could not play or save, after saying why on stderr and, where a display
/// can show one, in a box: over the window, which it keeps open until the player has read it, or standing alone when
/// the game stopped before its window opened.
int PlayOnDesktop(const std::optional<std::filesystem::path>& dataFolder, std::uint64_t seed);

}  // namespace sh
