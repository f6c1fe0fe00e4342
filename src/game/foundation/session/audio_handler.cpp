/*
 * Drives two separate controls on the audio tracks: mute follows the player's stored switches,
 * while volume goes to 0 when an advert starts and back to 1 when it ends. Each refresh also
 * starts a short routine that repeats the volume for some frames, and the next advert stops it.
 */
#include "game/foundation/session/audio_handler.h"

#include "engine/audio/audio.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"

namespace sh {

SH_COMPONENT(AudioHandler);

namespace {

constexpr std::array kSoundTracks{AudioTrack::Effects, AudioTrack::Interface};
constexpr int kKeepVolumeFrames = 15;

void SetMusicVolume(float volume) {
    Use<Audio>().SetVolume(AudioTrack::Music, volume);
}

void SetSoundVolume(float volume) {
    for (const AudioTrack track : kSoundTracks) Use<Audio>().SetVolume(track, volume);
}

}  // namespace

void AudioHandler::OnStart() {
    RefreshVolume();
    Hub::on<HubEvent::InterstitialStart>(this, &AudioHandler::DisableSounds);
    Hub::on<HubEvent::RewardedStart>(this, &AudioHandler::DisableSounds);
    Hub::on<HubEvent::RewardedEnd>(this, &AudioHandler::RefreshVolume);
    Hub::on<HubEvent::InterstitialEnd>(this, &AudioHandler::RefreshVolume);
}

bool AudioHandler::GetMusicState() const {
    return DataHandler::Instance->GetBool(DataType::Music);
}

bool AudioHandler::GetSoundState() const {
    return DataHandler::Instance->GetBool(DataType::Sounds);
}

void AudioHandler::SetMusicState(bool state) {
    Audio& audio = Use<Audio>();
    audio.SetMuted(AudioTrack::Music, !state);
    if (state) {
        audio.PlayMusic();
    } else {
        audio.StopMusic();
    }
    DataHandler::Instance->SetData(DataType::Music, state);
}

void AudioHandler::SetSoundState(bool state) {
    for (const AudioTrack track : kSoundTracks) Use<Audio>().SetMuted(track, !state);
    DataHandler::Instance->SetData(DataType::Sounds, state);
}

void AudioHandler::RefreshVolume() {
    SetMusicVolume(1);
    SetSoundVolume(1);
    // Feeding the stored switch back through its setter applies mute and playback again and leaves
    // the stored value as it was.
    SetMusicState(GetMusicState());
    SetSoundState(GetSoundState());
    // Ends the routine of an earlier refresh, so that two never run at once and the handle refers
    // to the current one.
    keepingVolume.Stop();
    keepingVolume = Run(KeepVolumeOn());
}

void AudioHandler::DisableSounds() {
    // Left running, it would turn the game back up under an advert that closely follows another.
    keepingVolume.Stop();
    SetMusicVolume(0);
    SetSoundVolume(0);
}

Routine AudioHandler::KeepVolumeOn() {
    for (int frame = 0; frame < kKeepVolumeFrames; ++frame) {
        co_await NextFrame();
        // The switch is read anew on each of the 15 frames, so music turned off halfway gets no
        // further volume from here.
        if (GetMusicState()) SetMusicVolume(1);
        if (GetSoundState()) SetSoundVolume(1);
    }
}

}  // namespace sh
