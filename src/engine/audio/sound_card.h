#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/mixer.h"

namespace sh {

/// The machine's sound output, fed from a mixer on a thread of its own.
class SoundCard {
public:
    /// Null when there is nothing to play on.
    static std::unique_ptr<SoundCard> Open();
    ~SoundCard();

    /// Calls `change(mixer)` while the output thread is kept away from the mixer.
    void Change(auto change) {
        const std::scoped_lock lock(mutex);
        change(mixer);
    }

private:
    SoundCard() = default;
    static void Fill(void* card, std::uint8_t* bytes, int byteCount);

    std::mutex mutex;
    Mixer mixer;
    std::uint32_t device = 0;
};

}  // namespace sh
