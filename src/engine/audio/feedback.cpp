/*
 * Plays a prepared effect made of one or more steps. Play checks the cooldown, then runs either a
 * single round or a routine that starts a new round at a fixed interval. A round goes through the
 * steps in order, performing those without a delay at once and scheduling the others. Performing a
 * step hands its parts to the audio, particle, haptic, animation, tween and scene code.
 */
#include "engine/audio/feedback.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace sh {
SH_COMPONENT(Feedback);

namespace {

// Distances from the middle of the screen, where its edge is 1.
constexpr float kFullyHeardWithin = 0.5f;
constexpr float kUnheardBeyond = 1.5f;

float Audibility(Vec3 position) {
    const Ref<Camera> camera = Camera::Main();
    // Without a camera there is nothing to measure from, so the sound keeps its full volume.
    if (!camera) return 1;
    const Vec2 offCentre = glm::abs(Vec2(camera->WorldToScreen(position)) / Use<Input>().screenSize * 2.0f - 1.0f);
    // The axis that is further out decides. At the very edge of the screen, 1 lies midway between
    // the two limits and gives half the volume.
    return InverseLerp(kUnheardBeyond, kFullyHeardWithin, std::max(offCentre.x, offCentre.y));
}

void Move(Object& object, const FeedbackStep& step) {
    if (step.active) object.SetActive(*step.active);
    if (step.punch) {
        // A punch that began in the middle of another would leave the object swollen.
        CompleteTweens(object);
        PunchScale(object, object.LocalScale() * *step.punch, step.duration);
    }
    if (step.scaleTo) ScaleTo(object, *step.scaleTo, step.duration).WithEase(step.ease);
    if (step.moveBy) LocalMoveTo(object, object.LocalPosition() + *step.moveBy, step.duration).WithEase(step.ease);
}

}  // namespace

void FeedbackStep::Describe(Fields& fields) {
    fields.Optional("sound", sound).Optional("volume", volume).Optional("nearby", nearby);
    fields.Optional("pitch", pitch).Optional("pitchSpread", pitchSpread);
    fields.Optional("delay", delay).Optional("particles", particles).Optional("haptics", haptics);
    fields.Optional("object", object).Optional("punch", punch).Optional("scaleTo", scaleTo).Optional("moveBy", moveBy);
    fields.Optional("active", active).Optional("duration", duration).Optional("ease", ease);
    fields.Optional("animator", animator).Optional("state", state).Optional("loadScene", loadScene);
}

void Feedback::Describe(Fields& fields) {
    first.Describe(fields);
    fields.Optional("steps", steps).Optional("repeatEvery", repeatEvery).Optional("cooldown", cooldown);
    fields.Optional("playOnEnable", playOnEnable);
}

void Feedback::Check(Problems& problems) {
    // Covers the step written in place as well as the listed ones, since StepAt puts it at index
    // 0.
    for (std::size_t i = 0; i < StepCount(); ++i) {
        const std::string& scene = StepAt(i).loadScene;
        if (!scene.empty() && !Scene::Exists(scene)) problems.Add(Origin(), fmt::format("no scene \"{}\"", scene));
    }
}

void Feedback::OnEnable() {
    if (playOnEnable) Play();
}

void Feedback::Play() {
    // A refused call doesn't extend the cooldown, which runs in real time from the last play that
    // went through.
    if (lastPlayed && Time::RealNow() - *lastPlayed < cooldown) return;
    lastPlayed = Time::RealNow();
    if (repeatEvery > 0) {
        // Ends the loop of an earlier Play, so that two of them never run side by side.
        StopAllRoutines();
        Run(Repeat());
    } else {
        PlayOnce();
    }
}

void Feedback::Stop() {
    StopAllRoutines();
    for (std::size_t i = 0; i < StepCount(); ++i) {
        if (StepAt(i).particles) StepAt(i).particles->Stop();
    }
}

float Feedback::Pitch() const {
    const auto sounding = std::ranges::find_if(steps, [](const FeedbackStep& step) { return bool(step.sound); });
    // The listed steps only count when the first step has no sound. If none has one, the first
    // step's pitch is the answer.
    return first.sound || sounding == steps.end() ? first.pitch : sounding->pitch;
}

void Feedback::SetPitch(float pitch) {
    for (std::size_t i = 0; i < StepCount(); ++i) {
        StepAt(i).pitch = pitch;
        // Without this, the random spread would still shift the pitch that was asked for.
        StepAt(i).pitchSpread = 0;
    }
}

void Feedback::SetScene(std::string scene) {
    // Stops at the first step that loads a scene, or else at the last step. With two listed steps
    // and no scene among them, that is index 2.
    std::size_t index = 0;
    while (index + 1 < StepCount() && StepAt(index).loadScene.empty()) ++index;
    StepAt(index).loadScene = std::move(scene);
}

void Feedback::PlayOnce() {
    for (std::size_t i = 0; i < StepCount(); ++i) {
        if (StepAt(i).delay > 0) {
            // Captures the index and not the step, so a pitch or scene that is set during the
            // delay still takes effect.
            After(StepAt(i).delay, [this, i] { Perform(StepAt(i)); });
        } else {
            Perform(StepAt(i));
        }
    }
}

Routine Feedback::Repeat() {
    while (true) {
        PlayOnce();
        // The wait starts with the round and not after its delayed steps, so a delay longer than
        // the interval overlaps with the next round.
        co_await Seconds(repeatEvery);
    }
}

void Feedback::Perform(const FeedbackStep& step) {
    if (step.sound) {
        // Measured once, as the sound starts. A result of 0 makes Audio::Play skip the sound.
        const float volume = step.volume * (step.nearby ? Audibility(Position()) : 1);
        Use<Audio>().Play(step.sound, volume, step.pitch, step.pitchSpread);
    }
    if (step.particles) step.particles->Play();
    if (step.haptics) Use<Haptics>().Pulse(*step.haptics);
    if (step.animator) step.animator->Play(step.state);
    // A step without an object of its own moves the one that carries this component.
    Move(step.object ? *step.object : Owner(), step);
    // The scene load comes after everything else that the step does.
    if (!step.loadScene.empty()) Scene::Load(step.loadScene);
}

}  // namespace sh
