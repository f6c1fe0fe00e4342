/*
 * Writes each sound asset as a 16-bit stereo WAV file named after it. The game is made only to
 * have its assets at hand, with a temporary data folder, and `ToWav` nests the chunks around the
 * samples.
 */
#include <CLI/CLI.hpp>

#include "app/game_setup.h"
#include "command.h"
#include "engine/audio/sound.h"
#include "engine/core/files.h"

namespace sh {
namespace {

/// The low `byteCount` bytes of a number, least significant first.
std::string Bytes(std::int64_t number, int byteCount) {
    std::string bytes;
    // The cast keeps the lowest byte of what is left: 1000 in two bytes gives E8 03, and -2 gives
    // FE FF.
    for (int i = 0; i < byteCount; ++i) bytes += static_cast<char>(number >> (8 * i));
    return bytes;
}

std::string Chunk(const std::string& id, const std::string& body) {
    // The length covers the body alone, without the 8 bytes of id and length.
    return id + Bytes(std::ssize(body), 4) + body;
}

std::string ToWav(const Waveform& frames) {
    constexpr int kPlainSamples = 1;
    constexpr int kChannels = 2;
    constexpr int kSampleBytes = 2;
    constexpr int kFrameBytes = kChannels * kSampleBytes;
    constexpr float kFullScale = 32767;
    std::string samples;
    for (const Vec2& frame : frames) {
        // Left and right alternate, scaled and rounded: 0.5 becomes 16384.
        for (const float sample : {frame.x, frame.y}) samples += Bytes(std::lround(sample * kFullScale), kSampleBytes);
    }
    const std::string format = Bytes(kPlainSamples, 2) + Bytes(kChannels, 2) + Bytes(kSampleRate, 4) +
                               Bytes(kSampleRate * kFrameBytes, 4) + Bytes(kFrameBytes, 2) + Bytes(8 * kSampleBytes, 2);
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", samples));
}

int WriteSounds(const std::filesystem::path& folder) {
    const TemporaryFolder data;
    const auto engine = CreateGame({.dataFolder = data.Path()});
    std::filesystem::create_directories(folder);
    for (const std::string& name : Assets::Names(Sound::kFolder)) {
        // The first file that can't be written ends the run, and those before it stay.
        if (!WriteFileAtomically(folder / (name + ".wav"), ToWav(*Assets::Find<Sound>(name)->GetWaveform()))) return 1;
    }
    return 0;
}

const Command kSounds("sounds", "Write every sound as a WAV file", [](CLI::App& options) -> Command::Action {
    const auto folder = std::make_shared<std::string>();
    options.add_option("folder", *folder, "Where to write them")->required();
    return [folder] { return WriteSounds(*folder); };
});

}  // namespace
}  // namespace sh
