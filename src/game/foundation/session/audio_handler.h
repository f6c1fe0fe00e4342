#pragma once

#include "game/foundation/core/singleton.h"

namespace sh {

/// Applies the player's music and sound switches, and keeps the game silent during adverts.
class AudioHandler : public SingletonMonoBehavior<AudioHandler> {
public:
    bool GetMusicState() const;
    bool GetSoundState() const;
    void SetMusicState(bool state);
    void SetSoundState(bool state);

    /// Turns every track back up and applies the switches again.
    void RefreshVolume();
    /// Turns every track down.
    void DisableSounds();

private:
    void OnStart() override;
    Routine KeepVolumeOn();

    RoutineHandle keepingVolume;
};

}  // namespace sh
