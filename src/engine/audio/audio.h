#pragma once

#include <array>
#include <memory>

#include "engine/audio/mixer.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/scene/system.h"

namespace sh {

class Sound;
class SoundCard;

/// The sound manager. It is silent, and synthesises nothing, until `OpenSoundCard` finds something to play on.
class Audio : public System {
public:
    Audio();
    ~Audio() override;

    /// Hears each effect that is played on an audible track, with its pitch, also without a sound card.
    Signal<const Sound&, float> onPlayed;

    /// False when there is no sound card; the game then goes on in silence.
    bool OpenSoundCard();

    /// Plays an effect once, at a pitch up to `pitchSpread` either side of `pitch`.
    void Play(Ref<Sound> sound, float volume = 1, float pitch = 1, float pitchSpread = 0);

    /// Chooses the tune of the music track; null for none.
    void SetTune(Ref<Sound> sound);
    /// Does nothing while the music already plays.
    void PlayMusic();
    void StopMusic();
    bool IsMusicPlaying() const { return musicOn; }

    void SetMuted(AudioTrack track, bool muted);
    bool IsMuted(AudioTrack track) const { return tracks[Index(track)].muted; }
    void SetVolume(AudioTrack track, float volume);
    float Volume(AudioTrack track) const { return tracks[Index(track)].volume; }
    bool IsAudible(AudioTrack track) const { return !paused && !IsMuted(track) && Volume(track) > 0; }

private:
    struct Track {
        float volume = 1;
        bool muted = false;
    };

    static std::size_t Index(AudioTrack track) { return static_cast<std::size_t>(track); }

    void Step() override;
    void OnPause(bool value) override;
    void SendTrackGains();
    void Send(const Sound& sound, std::shared_ptr<const Waveform> waveform, float volume, float pitch);

    std::unique_ptr<SoundCard> card;
    std::array<Track, kAudioTrackCount> tracks;
    RandomSource random;
    Ref<Sound> tune;
    Ref<Sound> sounding;  ///< The tune that the card is playing.
    bool musicOn = true;
    bool paused = false;
};

}  // namespace sh
