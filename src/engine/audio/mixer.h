#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/waveform.h"

namespace sh {

/// The groups of sounds that are muted and turned down together.
enum class AudioTrack { Music, Effects, Interface };
inline constexpr std::size_t kAudioTrackCount = 3;

/// Sums the sounds that are playing. Every change of loudness is ramped, so nothing clicks, and the sum never clips.
class Mixer {
public:
    /// One playing of a waveform.
    struct Request {
        std::shared_ptr<const Waveform> waveform;
        AudioTrack track = AudioTrack::Effects;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        int maxVoices = 1;  ///< How many playings of this waveform may overlap; the oldest gives way.
    };

    /// Starts a playing, unless the same waveform started so recently that the two would merely sound louder.
    void Play(Request request);
    /// Fades out everything on the track.
    void Stop(AudioTrack track);
    void SetTrackGain(AudioTrack track, float gain);
    /// Overwrites `output` with the next frames.
    void Mix(std::span<glm::vec2> output);

private:
    struct Voice : Request {
        double position = 0;
        std::int64_t startFrame = 0;
        float level = 0;  ///< Follows the voice's gain times its track's.
        bool stopping = false;
        bool ended = false;
    };

    float WantedLevel(const Voice& voice) const;
    void AddVoice(Voice& voice, std::span<glm::vec2> output) const;
    void Limit(std::span<glm::vec2> output);

    std::vector<Voice> voices;
    std::array<float, kAudioTrackCount> trackGains{1, 1, 1};
    std::int64_t framesMixed = 0;
    float limiterGain = 1;
};

}  // namespace sh
