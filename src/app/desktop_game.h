#pragma once

#include <cstdint>
#include <filesystem>

namespace sh {

/// Plays the game in a window until it is closed. Throws, with a message for the player, when it cannot play or save.
void PlayOnDesktop(const std::filesystem::path& dataFolder, std::uint64_t seed);

}  // namespace sh
