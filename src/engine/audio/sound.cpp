/*
 * Synthesises a sound from its parts: instruments render the notes, which are summed into one
 * stereo mix, given echoes, folded into a loop if the sound is a tune, and scaled to its peak.
 * GetWaveform does this on the calling thread and keeps the result, whereas TakeWaveformIfReady
 * does it on another and gives the result away. Check reports unreadable notes and parts whose
 * lengths would not fill a loop evenly.
 */
#include "engine/audio/sound.h"

#include <fmt/core.h>

#include <map>

#include "engine/audio/instrument.h"
#include "engine/audio/score.h"

namespace sh {
SH_ASSET(Sound);

namespace {

/// Echo times in frames that share no factor, so that the echoes blur into a room.
constexpr std::array<std::size_t, 6> kEchoFrames{1301, 1499, 1777, 1973, 2311, 2539};
constexpr float kEchoFeedback = 0.72f;
constexpr float kEchoDulling = 0.45f;
constexpr float kRoomSeconds = 1.1f;
constexpr float kUsualRingSeconds = 2;
/// Parts whose lengths differ by less than this end together.
constexpr float kSameLength = 0.001f;

std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * kSampleRate));
}

void AddNote(std::span<const float> note, std::size_t start, Vec2 gains, Waveform& mix) {
    mix.resize(std::max(mix.size(), start + note.size()));
    for (std::size_t i = 0; i < note.size(); ++i) mix[start + i] += gains * note[i];
}

// Each delay is a line that feeds back on itself. The lines all read the same dry mono copy, so
// none echoes another, and they alternate between left and right. The added 1.1 seconds make space
// for the tail.
void AddRoom(Waveform& mix, float amount) {
    mix.resize(mix.size() + Frames(kRoomSeconds));
    std::vector<float> dry(mix.size());
    std::ranges::transform(mix, dry.begin(), [](Vec2 frame) { return (frame.x + frame.y) / 2; });
    int side = 0;
    for (const std::size_t delay : kEchoFrames) {
        std::vector<float> line(delay);
        float dulled = 0;
        for (std::size_t i = 0, slot = 0; i < dry.size(); ++i, slot = slot + 1 == delay ? 0 : slot + 1) {
            dulled = Lerp(line[slot], dulled, kEchoDulling);
            line[slot] = dry[i] + dulled * kEchoFeedback;
            mix[i][side] += dulled * amount / 2;
        }
        side = 1 - side;
    }
}

/// Lays what rings on past the end over the beginning, so that the loop has no seam.
void WrapRound(Waveform& mix, std::size_t loopFrames) {
    // The modulo folds a long tail more than once: with a loop of 100 frames, frame 250 lands on
    // 50. The loop must not be empty.
    for (std::size_t i = loopFrames; i < mix.size(); ++i) mix[i % loopFrames] += mix[i];
    mix.resize(loopFrames);
}

void ScaleToPeak(Waveform& mix, float peak) {
    float loudest = 0;
    for (const Vec2& frame : mix) loudest = std::max({loudest, std::abs(frame.x), std::abs(frame.y)});
    if (loudest == 0) return;
    for (Vec2& frame : mix) frame *= peak / loudest;
}

}  // namespace

void Sound::Part::Describe(Fields& fields) {
    fields.Required("instrument", instrument).Required("notes", notes).Optional("step", step).Optional("swing", swing);
    fields.Optional("start", start).Optional("gain", gain).Optional("pan", pan).Optional("slide", slide);
}

void Sound::Describe(Fields& fields) {
    fields.Required("parts", parts).Optional("track", track).Optional("peak", peak).Optional("room", room);
    fields.Optional("step", step).Optional("swing", swing).Optional("voices", voices);
}

void Sound::Check(Problems& problems) {
    for (const Part& part : parts) {
        const Score score = ParseScore(part.notes);
        if (!score.unreadable.empty()) problems.Add(Origin(), fmt::format("\"{}\" is not a note", score.unreadable));
        // Ruling out an empty part first keeps a zero out of the remainder below. That remainder
        // is taken to the nearest multiple: parts of 3.2 and 1.6 seconds pass, while 3.2 and 1.2
        // leave -0.4 and are reported.
        if (LengthOf(part) <= 0) {
            problems.Add(Origin(), "a part takes no time");
        } else if (Loops() && std::abs(std::remainder(Length(), LengthOf(part))) > kSameLength) {
            problems.Add(Origin(), fmt::format("a part of {} steps does not fit evenly into the tune", score.steps));
        }
    }
}

const std::shared_ptr<const Waveform>& Sound::GetWaveform() {
    if (!waveform) waveform = std::make_shared<const Waveform>(Synthesise(GetInstruments()));
    return waveform;
}

std::shared_ptr<const Waveform> Sound::TakeWaveformIfReady() {
    // The thread reads this object's parts and settings, so they must stay unchanged until it is
    // done.
    if (!underWay.valid()) underWay = std::async(std::launch::async, &Sound::Synthesise, this, GetInstruments());
    if (underWay.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    // Taking the result empties the future, so the next call starts a new synthesis.
    return std::make_shared<const Waveform>(underWay.get());
}

Sound::Instruments Sound::GetInstruments() const {
    Instruments instruments;
    for (const Part& part : parts) instruments.push_back(part.instrument.Get());
    return instruments;
}

float Sound::LengthOf(const Part& part) const {
    return static_cast<float>(ParseScore(part.notes).steps) * part.step.value_or(step);
}

float Sound::Length() const {
    float length = 0;
    for (const Part& part : parts) length = std::max(length, LengthOf(part));
    return length;
}

Waveform Sound::Synthesise(const Instruments& instruments) const {
    Waveform mix;
    mix.reserve(Frames(Length() + kRoomSeconds + kUsualRingSeconds));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (instruments[i]) AddPart(parts[i], *instruments[i], mix);
    }
    // Echoes come before wrapping so that their tail is folded in too, and scaling comes last
    // because folding can raise the peak.
    if (room > 0) AddRoom(mix, room);
    if (Loops() && Frames(Length()) > 0) WrapRound(mix, Frames(Length()));
    ScaleToPeak(mix, peak);
    return mix;
}

void Sound::AddPart(const Part& part, const Instrument& instrument, Waveform& mix) const {
    if (LengthOf(part) <= 0) return;
    const Score score = ParseScore(part.notes);
    const float stepSeconds = part.step.value_or(step);
    const float lateness = part.swing.value_or(swing);
    // Square roots keep the total power the same wherever the part is panned: 0 gives 1 and 1,
    // full right gives 0 and about 1.41. `pan` must lie between -1 and 1.
    const Vec2 gains = part.gain * Vec2(std::sqrt(1 - part.pan), std::sqrt(1 + part.pan));
    // A shorter part of a tune repeats until the longest ends: 0.8 seconds against 3.2 gives 4
    // rounds.
    const auto repeats = Loops() ? static_cast<int>(std::lround(Length() / LengthOf(part))) : 1;

    std::map<std::pair<float, int>, std::vector<float>> rendered;
    for (const ScoreNote& note : score.notes) {
        std::vector<float>& samples = rendered[{note.frequency, note.steps}];
        if (samples.empty()) {
            samples = instrument.Render(note.frequency, static_cast<float>(note.steps) * stepSeconds, part.slide);
        }
        for (int repeat = 0; repeat < repeats; ++repeat) {
            // Counting steps through the repeats keeps the swing on odd steps of the whole line:
            // in a part of 3 steps, the second round begins at step 3 and so comes late.
            const int place = repeat * score.steps + note.step;
            const float steps = static_cast<float>(place) + (place % 2 == 1 ? lateness : 0);
            AddNote(samples, Frames(part.start + steps * stepSeconds), gains, mix);
        }
    }
}

}  // namespace sh
