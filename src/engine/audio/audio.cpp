/*
 * Decides what is heard and passes it to the sound card's mixer. Effects are sent at once, while
 * the choice of music is only noted and carried out in the next step. Volumes, muting and pausing
 * reach the mixer as one gain per track, sent again after each change.
 */
#include "engine/audio/audio.h"

#include "engine/audio/sound.h"
#include "engine/audio/sound_card.h"

namespace sh {

Audio::Audio() : System(Phase::Sound) {}

Audio::~Audio() = default;

bool Audio::OpenSoundCard() {
    card = SoundCard::Open();
    // Passes on what was set before there was a card.
    SendTrackGains();
    return card != nullptr;
}

void Audio::Play(Ref<Sound> sound, float volume, float pitch, float pitchSpread) {
    // An effect on a silent track is dropped for good, not kept for when the track is audible
    // again.
    if (!sound || volume <= 0 || !IsAudible(sound->track)) return;
    pitch += random.Range(-pitchSpread, pitchSpread);
    onPlayed.Emit(*sound, pitch);
    if (card) Send(*sound, sound->GetWaveform(), volume, pitch);
}

void Audio::SetTune(Ref<Sound> sound) {
    tune = sound;
}

void Audio::PlayMusic() {
    musicOn = true;
}

void Audio::StopMusic() {
    musicOn = false;
}

void Audio::SetMuted(AudioTrack track, bool muted) {
    tracks[Index(track)].muted = muted;
    SendTrackGains();
}

void Audio::SetVolume(AudioTrack track, float volume) {
    tracks[Index(track)].volume = Clamp01(volume);
    SendTrackGains();
}

/// The card learns of the tune only here, so one that is chosen and stopped in the same frame is never synthesised.
void Audio::Step() {
    const Ref<Sound> wanted = musicOn ? tune : nullptr;
    if (!card || wanted == sounding) return;
    card->Change([](Mixer& mixer) { mixer.Stop(AudioTrack::Music); });
    auto waveform = wanted ? wanted->TakeWaveformIfReady() : nullptr;
    // While the waveform isn't ready this stays null, so the next step tries again.
    sounding = waveform ? wanted : nullptr;
    if (sounding) Send(*sounding, std::move(waveform), 1, 1);
}

void Audio::OnPause(bool value) {
    paused = value;
    SendTrackGains();
}

void Audio::SendTrackGains() {
    if (!card) return;
    card->Change([this](Mixer& mixer) {
        for (const AudioTrack track : {AudioTrack::Music, AudioTrack::Effects, AudioTrack::Interface}) {
            // Pausing only turns the gain down to 0, so the tune still counts as sounding.
            mixer.SetTrackGain(track, IsAudible(track) ? Volume(track) : 0);
        }
    });
}

void Audio::Send(const Sound& sound, std::shared_ptr<const Waveform> waveform, float volume, float pitch) {
    constexpr float kLowestPitch = 0.1f;
    const Mixer::Request request{.waveform = std::move(waveform),
                                 .track = sound.track,
                                 .gain = volume,
                                 .pitch = std::max(kLowestPitch, pitch),
                                 .loop = sound.Loops(),
                                 .maxVoices = sound.voices};
    card->Change([&](Mixer& mixer) { mixer.Play(request); });
}

}  // namespace sh
