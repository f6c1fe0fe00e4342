/*
 * Checks the sound code from the mixer up: voices that add up, scores read from text, the recipes
 * among the assets and Feedback, which plays sounds on a timetable. The mixer and score tests work
 * on plain values; the others need a TestWorld for its assets and its clock.
 */
#include "engine/audio/audio.h"

#include "engine/audio/feedback.h"
#include "engine/audio/score.h"
#include "engine/audio/sound.h"
#include "support/test_world.h"

namespace sh {
namespace {

float Peak(std::span<const Vec2> frames) {
    float peak = 0;
    for (const Vec2& frame : frames) peak = std::max({peak, std::abs(frame.x), std::abs(frame.y)});
    return peak;
}

/// The peak when a steady sound is started `count` times, `gap` frames apart.
float PeakOfShower(int count, int gap, float level) {
    const auto steady = std::make_shared<const Waveform>(kSampleRate, Vec2(level));
    Mixer mixer;
    Waveform output(gap);
    // One buffer of `gap` frames is mixed after each start, which sets the starts that far apart.
    // The peak is that of the last buffer, when the voices have piled up.
    for (int i = 0; i < count; ++i) {
        mixer.Play({.waveform = steady, .maxVoices = 3});
        mixer.Mix(output);
    }
    return Peak(output);
}

TEST(Mixer, FiftyCoinsAreNoLouderThanFiveAndNothingClips) {
    constexpr int kGap = kSampleRate / 20;
    // Fifty starts within 500 frames must sound like a single one.
    EXPECT_FLOAT_EQ(PeakOfShower(50, 10, 0.1f), 0.1f);
    // The sound lasts twenty gaps, so twenty would overlap here if maxVoices did not hold them to
    // three.
    EXPECT_LE(PeakOfShower(50, kGap, 0.1f), PeakOfShower(5, kGap, 0.1f));
    // Three voices at 0.8 would add up to 2.4 without limiting.
    EXPECT_LT(PeakOfShower(3, kGap, 0.8f), 1);
}

TEST(Score, ReadsNotesChordsHoldsAndRests) {
    const Score score = ParseScore("A4 . | Bb3+880 - - H2");
    // A4 takes step 0, the dot rests on step 1, and the bar line takes no step. The chord starts
    // at step 2 with two notes, and its two dashes stretch it to 3 steps.
    ASSERT_EQ(score.notes.size(), 3U);
    EXPECT_FLOAT_EQ(score.notes[0].frequency, 440);
    EXPECT_NEAR(score.notes[1].frequency, 233.08f, 0.01f);
    EXPECT_EQ(score.notes[2].step, 2);
    EXPECT_EQ(score.notes[2].steps, 3);
    EXPECT_EQ(score.unreadable, "H2");
}

TEST(Sounds, EveryRecipeIsAudibleAndStartsAndEndsWithoutAClick) {
    constexpr float kClick = 0.02f;
    const TestWorld world;
    for (const std::string& name : Assets::Names(Sound::kFolder)) {
        Sound& sound = *Assets::Find<Sound>(name);
        const Waveform& frames = *sound.GetWaveform();
        EXPECT_NEAR(Peak(frames), sound.peak, 1e-4f) << name;
        // A loop goes from its end straight into its beginning; an effect from and to silence.
        const Vec2 before = sound.Loops() ? frames.back() : Vec2(0);
        EXPECT_LT(glm::distance(before, frames.front()), kClick) << name;
        EXPECT_LT(glm::distance(before, frames.back()), kClick) << name;
    }
}

TEST(Feedback, RepeatsItsStepsAtTheSetPitchUntilStoppedAndKeepsMuteApartFromVolume) {
    TestWorld world("[{name: Oven, Feedback: {sound: pop, repeatEvery: 1, steps: [{delay: 0.5, sound: click}]}}]");
    Feedback& feedback = world.Get<Feedback>();
    Audio& audio = Use<Audio>();
    std::string heard;
    audio.onPlayed.Add(&feedback,
                       [&](const Sound& sound, float pitch) { heard += fmt::format("{}{} ", sound.Name(), pitch); });
    feedback.SetPitch(2);
    feedback.Play();
    world.Play(1.2);
    feedback.Stop();
    world.Play(2);
    // Pop at 0, click at 0.5, pop at 1; the stop at 1.2 comes before the click due at 1.5. The
    // pitch leaves the timing alone.
    EXPECT_EQ(heard, "pop2 click2 pop2 ");

    heard.clear();
    audio.SetMuted(AudioTrack::Effects, true);
    // Setting a volume must not lift the mute: the pop at 0 stays unheard, while the click at 0.5
    // still comes.
    audio.SetVolume(AudioTrack::Effects, 1);
    feedback.Play();
    world.Play(0.8);
    EXPECT_EQ(heard, "click2 ");
}

}  // namespace
}  // namespace sh
