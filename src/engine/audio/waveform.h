#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace sh {

/// Stereo frames in one second of sound.
inline constexpr int kSampleRate = 44100;

/// Sound as (left, right) frames between -1 and 1.
using Waveform = std::vector<glm::vec2>;

}  // namespace sh
