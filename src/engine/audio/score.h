#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sh {

/// One note of a score, placed in steps.
struct ScoreNote {
    int step = 0;
    int steps = 1;
    float frequency = 0;  ///< In hertz.
};

/// A line of music, as written in a sound's `notes`.
struct Score {
    std::vector<ScoreNote> notes;
    int steps = 0;
    std::string unreadable;  ///< The first word that is no note; empty when all were read.
};

/// Reads one word for each step: a note ("F#4", "Bb2", or hertz), a chord ("C4+E4"), "-" to hold or "." to rest.
/// "|" takes no time and only helps the eye.
Score ParseScore(std::string_view text);

/// The factor by which `semitones` raise a frequency.
float PitchFactor(float semitones);

}  // namespace sh
