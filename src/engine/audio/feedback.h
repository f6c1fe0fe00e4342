#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/haptics.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace sh {

class Animator;
class ParticleSystem;
class Sound;

/// What a prepared effect does at one moment; any of it may be left out. docs/sound.md explains the fields.
struct FeedbackStep {
    Ref<Sound> sound;
    float volume = 1;
    float pitch = 1;
    float pitchSpread = 0;
    bool nearby = false;
    float delay = 0;
    Ref<ParticleSystem> particles;
    std::optional<HapticStrength> haptics;
    Ref<Object> object;
    std::optional<float> punch;
    std::optional<float> scaleTo;
    std::optional<Vec3> moveBy;
    std::optional<bool> active;
    float duration = 0.3f;
    Ease ease = kDefaultEase;
    Ref<Animator> animator;
    std::string state;
    std::string loadScene;

    void Describe(Fields& fields);
};

/// A prepared effect: sounds, particles, tweens, haptics and a scene load, played as one.
class Feedback : public Component {
public:
    FeedbackStep first;  ///< The step that content writes in place.
    std::vector<FeedbackStep> steps;
    float repeatEvery = 0;  ///< Seconds; above 0, the effect plays again and again until it is stopped.
    float cooldown = 0;     ///< Seconds after a play in which further ones do nothing.
    bool playOnEnable = false;

    void Describe(Fields& fields) override;

    /// Steps without a delay run inside the call. The others, and repeats, need the object to stay active.
    void Play();
    /// Drops the steps still to come and stops the particles.
    void Stop();

    /// The pitch of its first sound.
    float Pitch() const;
    /// Plays its sounds at exactly this pitch from now on.
    void SetPitch(float pitch);
    /// Sets the scene that it loads, in its scene-loading step or else in its last one.
    void SetScene(std::string scene);

private:
    void OnEnable() override;
    void Check(Problems& problems) override;

    std::size_t StepCount() const { return steps.size() + 1; }
    FeedbackStep& StepAt(std::size_t index) { return index == 0 ? first : steps.at(index - 1); }
    void PlayOnce();
    Routine Repeat();
    void Perform(const FeedbackStep& step);

    std::optional<double> lastPlayed;
};

}  // namespace sh
