/*
 * Turns play requests into voices and sums those voices into stereo output, one buffer at a time.
 * Play, Stop and SetTrackGain make no sound themselves: they leave voices, flags and gains for the
 * next Mix to act on. Mix then drops finished voices, limits the sum and advances `framesMixed`,
 * the clock by which starts are compared. There is no lock here, so callers must keep these calls
 * from overlapping.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace sh {
namespace {

constexpr std::int64_t kLeastFramesBetweenStarts = kSampleRate * 45 / 1000;
constexpr float kEffectRampPerFrame = 1 / (0.02f * kSampleRate);
constexpr float kMusicRampPerFrame = 1 / (0.3f * kSampleRate);
constexpr float kCeiling = 0.9f;
constexpr float kLimiterRecoveryPerFrame = 1 / (0.5f * kSampleRate);

}  // namespace

void Mixer::Play(Request request) {
    if (request.waveform->empty()) return;
    Voice* oldest = nullptr;
    int playing = 0;
    for (Voice& voice : voices) {
        if (voice.waveform != request.waveform || voice.stopping) continue;
        // The clock stands still between calls of Mix, so a second start before the next buffer is
        // 0 frames after the first and is dropped; the limit is 1984 frames.
        if (framesMixed - voice.startFrame < kLeastFramesBetweenStarts) return;
        // New voices go to the back, so the first match is the oldest.
        if (playing++ == 0) oldest = &voice;
    }
    if (oldest && playing >= request.maxVoices) oldest->stopping = true;

    Voice voice{std::move(request)};
    voice.startFrame = framesMixed;
    // A loop has no attack of its own, so it fades in.
    voice.level = voice.loop ? 0 : WantedLevel(voice);
    voices.push_back(std::move(voice));
}

void Mixer::Stop(AudioTrack track) {
    for (Voice& voice : voices) {
        if (voice.track == track) voice.stopping = true;
    }
}

void Mixer::SetTrackGain(AudioTrack track, float gain) {
    trackGains[static_cast<std::size_t>(track)] = gain;
}

void Mixer::Mix(std::span<glm::vec2> output) {
    std::ranges::fill(output, glm::vec2(0));
    for (Voice& voice : voices) AddVoice(voice, output);
    // The clamped ramp lands on exactly 0, so this comparison holds once a fade is over.
    std::erase_if(voices, [](const Voice& voice) { return voice.ended || (voice.stopping && voice.level == 0); });
    Limit(output);
    framesMixed += std::ssize(output);
}

float Mixer::WantedLevel(const Voice& voice) const {
    return voice.stopping ? 0 : voice.gain * trackGains[static_cast<std::size_t>(voice.track)];
}

void Mixer::AddVoice(Voice& voice, std::span<glm::vec2> output) const {
    const Waveform& frames = *voice.waveform;
    const auto length = static_cast<double>(frames.size());
    const float wanted = WantedLevel(voice);
    const float ramp = voice.track == AudioTrack::Music ? kMusicRampPerFrame : kEffectRampPerFrame;
    for (glm::vec2& frame : output) {
        if (voice.position >= length) {
            voice.ended = !voice.loop;
            if (voice.ended) return;
            voice.position = std::fmod(voice.position, length);
        }
        const auto index = static_cast<std::size_t>(voice.position);
        const auto between = static_cast<float>(voice.position - static_cast<double>(index));
        voice.level += std::clamp(wanted - voice.level, -ramp, ramp);
        frame += voice.level * glm::mix(frames[index], frames[(index + 1) % frames.size()], between);
        voice.position += voice.pitch;
    }
}

void Mixer::Limit(std::span<glm::vec2> output) {
    for (glm::vec2& frame : output) {
        const float peak = std::max(std::abs(frame.x), std::abs(frame.y));
        limiterGain = std::min(1.0f, limiterGain + kLimiterRecoveryPerFrame);
        // The gain drops within the same frame but returns slowly: from full gain, a peak of 1.8
        // halves it at once, and regaining that takes a quarter of a second.
        if (peak * limiterGain > kCeiling) limiterGain = kCeiling / peak;
        frame *= limiterGain;
    }
}

}  // namespace sh
