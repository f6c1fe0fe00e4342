#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"

namespace sh {

/// A timbre: a few sine waves and a band of noise, each dying away at its own pace.
class Instrument : public Asset {
public:
    static constexpr std::string_view kFolder = "instruments";

    /// Each is a frequency as a multiple of the note's, a loudness, and the seconds in which it dies to about a third
    /// (0 for never).
    std::vector<std::array<float, 3>> partials;
    float noise = 0;       ///< The loudness of a band of noise round the note's frequency.
    float noiseFocus = 1;  ///< The higher, the narrower the band.
    float noiseDecay = 0;
    float attack = 0.005f;  ///< Seconds over which a note swells.
    float release = 0.05f;  ///< Seconds over which it fades after its end.
    float bend = 0;         ///< Semitones off pitch at which a note starts.
    float bendTime = 0.02f;
    float vibrato = 0;  ///< In semitones.

    void Describe(Fields& fields) override;

    /// One note in mono, its release included, whose pitch glides by `slide` semitones.
    std::vector<float> Render(float frequency, float seconds, float slide) const;
};

}  // namespace sh
