/*
 * Turns a line of written music into notes with a start and a length in steps. ParseScore walks
 * the words with `score.steps` as its clock, by which chords place their notes and holds find the
 * notes still sounding. A bad word is recorded rather than thrown, so callers must look at
 * `unreadable`.
 */
#include "engine/audio/score.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace sh {
namespace {

constexpr int kSemitonesInOctave = 12;
constexpr float kConcertPitch = 440;
constexpr int kConcertPitchSemitone = 4 * kSemitonesInOctave + 9;
/// Each letter stands at its distance in semitones from C.
constexpr std::string_view kScale = "C D EF G A B";

std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Tries a whole number of hertz first, then letter, accidental and octave: "Bb2" is 2 * 12 + 11 -
// 1 = 34, which is 23 semitones below concert pitch at 57, so about 116.5 Hz.
std::optional<float> ParseFrequency(std::string_view name) {
    if (const auto hertz = ParseWhole(name)) return static_cast<float>(*hertz);
    if (name.size() < 2 || kScale.find(name[0]) == std::string_view::npos) return std::nullopt;
    const int accidental = name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    const auto octave = ParseWhole(name.substr(accidental == 0 ? 1 : 2));
    if (!octave) return std::nullopt;
    const int semitone = *octave * kSemitonesInOctave + static_cast<int>(kScale.find(name[0])) + accidental;
    return kConcertPitch * PitchFactor(static_cast<float>(semitone - kConcertPitchSemitone));
}

void AddChord(Score& score, const std::string& word) {
    std::istringstream names(word);
    for (std::string name; std::getline(names, name, '+');) {
        if (const auto frequency = ParseFrequency(name)) {
            score.notes.push_back({.step = score.steps, .frequency = *frequency});
        } else if (score.unreadable.empty()) {
            score.unreadable = word;
        }
    }
}

void HoldSoundingNotes(Score& score) {
    for (ScoreNote& note : score.notes) {
        // A note still sounds if it ends exactly at the present step. In "C4 -" the hold stretches
        // C4 to 2 steps; in "C4 . -" the note ended at step 1, so the hold at step 2 leaves it
        // alone.
        if (note.step + note.steps == score.steps) ++note.steps;
    }
}

}  // namespace

Score ParseScore(std::string_view text) {
    Score score;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        if (word == "|") continue;
        if (word == "-") {
            HoldSoundingNotes(score);
        } else if (word != ".") {
            AddChord(score, word);
        }
        ++score.steps;
    }
    return score;
}

float PitchFactor(float semitones) {
    return std::exp2(semitones / kSemitonesInOctave);
}

}  // namespace sh
