#include "engine/audio/sound_card.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace sh {
namespace {

/// About 12 ms: a pop is heard with the jump that caused it.
constexpr int kBufferFrames = 512;

/// Discards the standard error stream while it lives. Sound drivers fill it when a computer has no sound card.
class SilencedErrors {
public:
    SilencedErrors() : original(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (original >= 0) dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    SilencedErrors(const SilencedErrors&) = delete;
    SilencedErrors& operator=(const SilencedErrors&) = delete;
    ~SilencedErrors() {
        dup2(original, STDERR_FILENO);
        close(original);
    }

private:
    int original;
};

}  // namespace

std::unique_ptr<SoundCard> SoundCard::Open() {
    const SilencedErrors silenced;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    std::unique_ptr<SoundCard> card(new SoundCard);
    SDL_AudioSpec format{};
    format.freq = kSampleRate;
    format.format = AUDIO_F32SYS;
    format.channels = 2;
    format.samples = kBufferFrames;
    format.callback = Fill;
    format.userdata = card.get();
    card->device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (card->device == 0) return nullptr;
    SDL_PauseAudioDevice(card->device, 0);
    return card;
}

SoundCard::~SoundCard() {
    if (device != 0) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundCard::Fill(void* card, std::uint8_t* bytes, int byteCount) {
    const std::span frames(reinterpret_cast<glm::vec2*>(bytes),
                           static_cast<std::size_t>(byteCount) / sizeof(glm::vec2));
    static_cast<SoundCard*>(card)->Change([frames](Mixer& mixer) { mixer.Mix(frames); });
}

}  // namespace sh
