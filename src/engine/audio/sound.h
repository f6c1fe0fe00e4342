#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/content/asset.h"

namespace sh {

class Instrument;

/// The recipe of a sound effect or a tune; docs/sound.md describes its form.
class Sound : public Asset {
public:
    static constexpr std::string_view kFolder = "sounds";

    /// What one instrument plays.
    struct Part {
        Ref<Instrument> instrument;
        std::string notes;
        std::optional<float> step;
        std::optional<float> swing;
        float start = 0;
        float gain = 1;
        float pan = 0;
        float slide = 0;

        void Describe(Fields& fields);
    };

    std::vector<Part> parts;
    AudioTrack track = AudioTrack::Effects;
    float peak = 0.3f;
    float room = 0;
    float step = 0.1f;
    float swing = 0;
    int voices = 4;

    void Describe(Fields& fields) override;

    bool Loops() const { return track == AudioTrack::Music; }
    /// Synthesised when it is first asked for.
    const std::shared_ptr<const Waveform>& GetWaveform();
    /// For a tune, which is too long to wait for and too large to keep: the first call has it synthesised on another
    /// thread, and the calls give null until one can hand it over.
    std::shared_ptr<const Waveform> TakeWaveformIfReady();

private:
    /// Those of the parts, looked up beforehand because a `Ref` must not be followed on another thread.
    using Instruments = std::vector<const Instrument*>;

    void OnUnload() override { underWay = {}; }
    void Check(Problems& problems) override;
    float LengthOf(const Part& part) const;
    float Length() const;
    void AddPart(const Part& part, const Instrument& instrument, Waveform& mix) const;
    Instruments GetInstruments() const;
    Waveform Synthesise(const Instruments& instruments) const;

    std::shared_ptr<const Waveform> waveform;
    std::future<Waveform> underWay;  ///< Letting go of it waits for its thread.
};

}  // namespace sh
