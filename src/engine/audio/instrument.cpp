#include "engine/audio/instrument.h"

#include "engine/audio/score.h"
#include "engine/audio/waveform.h"
#include "engine/core/random.h"

namespace sh {
SH_ASSET(Instrument);

namespace {

constexpr float kFrameSeconds = 1.0f / kSampleRate;
constexpr float kVibratoHertz = 5.2f;
/// Partials above this would fold back as discords when a sound is played at a higher pitch.
constexpr float kHighestFrequency = 12000;
/// The highest centre at which the noise filter is stable.
constexpr float kHighestNoiseFrequency = 7000;
/// The pitch is worked out afresh only this often.
constexpr std::size_t kFramesInBlock = 32;

float DecayPerFrame(float seconds) {
    return seconds > 0 ? std::exp(-kFrameSeconds / seconds) : 1;
}

/// Adds a sine wave, as a point that circles and shrinks.
void AddPartial(std::span<float> note, std::span<const float> pitches, const std::array<float, 3>& partial) {
    const auto [multiple, gain, decay] = partial;
    if (pitches.front() * multiple > kHighestFrequency) return;
    Vec2 point(gain, 0);
    Vec2 turn;
    for (std::size_t frame = 0; frame < note.size(); ++frame) {
        if (frame % kFramesInBlock == 0) {
            const float angle = 2 * kPi * pitches[frame / kFramesInBlock] * multiple * kFrameSeconds;
            turn = Vec2(std::cos(angle), std::sin(angle)) * DecayPerFrame(decay);
        }
        point = {point.x * turn.x - point.y * turn.y, point.x * turn.y + point.y * turn.x};
        note[frame] += point.y;
    }
}

/// A state-variable filter that passes a band at full strength.
struct BandFilter {
    float low = 0;
    float band = 0;

    float Pass(float sample, float rate, float damping) {
        low += rate * band;
        band += rate * (sample - low - damping * band);
        return band * damping;
    }
};

/// Adds white noise through two band filters; one alone leaves it hissing.
void AddNoise(std::span<float> note, std::span<const float> pitches, const Instrument& instrument) {
    RandomSource random(static_cast<std::uint64_t>(pitches.front()));
    const float damping = 1 / std::max(1.0f, instrument.noiseFocus);
    const float decay = DecayPerFrame(instrument.noiseDecay);
    float gain = instrument.noise;
    std::array<BandFilter, 2> filters;
    for (std::size_t frame = 0; frame < note.size(); ++frame) {
        const float centre = std::min(pitches[frame / kFramesInBlock], kHighestNoiseFrequency);
        const float rate = 2 * std::sin(kPi * centre * kFrameSeconds);
        float sample = random.Range(-1.0f, 1.0f);
        for (BandFilter& filter : filters) sample = filter.Pass(sample, rate, damping);
        // A low or narrow band holds less of the noise; this keeps all about equally loud.
        note[frame] += sample * gain / std::sqrt(damping * rate);
        gain *= decay;
    }
}

}  // namespace

void Instrument::Describe(Fields& fields) {
    fields.Optional("partials", partials).Optional("attack", attack).Optional("release", release);
    fields.Optional("noise", noise).Optional("noiseFocus", noiseFocus).Optional("noiseDecay", noiseDecay);
    fields.Optional("bend", bend).Optional("bendTime", bendTime).Optional("vibrato", vibrato);
}

std::vector<float> Instrument::Render(float frequency, float seconds, float slide) const {
    const float length = seconds + release;
    std::vector<float> note(static_cast<std::size_t>(length * kSampleRate) + 1);
    std::vector<float> pitches;
    for (std::size_t frame = 0; frame < note.size(); frame += kFramesInBlock) {
        const float time = static_cast<float>(frame) * kFrameSeconds;
        const float waver = vibrato * std::sin(2 * kPi * kVibratoHertz * time);
        const float semitones = bend * std::exp(-time / bendTime) + slide * Clamp01(time / seconds) + waver;
        pitches.push_back(frequency * PitchFactor(semitones));
    }

    for (const auto& partial : partials) AddPartial(note, pitches, partial);
    if (noise > 0) AddNoise(note, pitches, *this);
    for (std::size_t frame = 0; frame < note.size(); ++frame) {
        const float time = static_cast<float>(frame) * kFrameSeconds;
        note[frame] *= glm::smoothstep(0.0f, attack, time) * glm::smoothstep(0.0f, release, length - time);
    }
    return note;
}

}  // namespace sh
