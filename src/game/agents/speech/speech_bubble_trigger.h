#pragma once

#include "engine/scene/component.h"
#include "game/agents/speech/speech_bubble.h"
#include "game/agents/speech/speech_moments.h"

namespace sh {

/// Sits on a character that may speak. Its owner only states the moment it is in, never the words.
class SpeechBubbleTrigger : public Component {
public:
    Ref<SpeechBubble> speechBubble;  ///< A character without one stays silent.
    float distanceToTrigger = 3;     ///< It speaks only to a player who is closer than this.
    int maxBubbleCount = 1;

    void Describe(Fields& fields) override;

    /// Whether there is anything to say.
    virtual bool CheckSpeechMoment() const = 0;

    /// Its turn to speak, given by the `SpeechBubbleManager`.
    void Handle();

protected:
    virtual Routine ShowRoutine() = 0;

    /// Shows one line, and after a pause gives its place among the visible bubbles back.
    Routine Say(std::string line, SpeechBubble::BubbleType type);

    int bubbleCount = 0;  ///< Bubbles that it has running or cooling down.

private:
    void OnEnable() override;
    void OnDisable() override;
    void GivePlaceBack();

    int placesHeld = 0;
};

/// A trigger whose moments are those of one enumeration.
template <class Moment>
class SpeechMomentTrigger : public SpeechBubbleTrigger {
public:
    /// Takes effect after `delay` seconds, unless another call comes first.
    void SetSpeechMoment(Moment speechMoment, float delay = 0) {
        setRoutine.Stop();
        if (delay > 0) {
            setRoutine = After(delay, [this, speechMoment] { currentSpeechMoment = speechMoment; });
        } else {
            currentSpeechMoment = speechMoment;
        }
    }

    Moment CurrentSpeechMoment() const { return currentSpeechMoment; }
    bool CheckSpeechMoment() const override { return currentSpeechMoment != Moment::None; }

private:
    Moment currentSpeechMoment = Moment::None;
    RoutineHandle setRoutine;
};

/// A customer speaks `maxBubbleCount` times in its life.
class CustomerSpeechBubbleTrigger : public SpeechMomentTrigger<CustomerSpeechMomentType> {
private:
    Routine ShowRoutine() override;
};

/// A worker speaks again and again, with a cooldown in between.
class StaffSpeechBubbleTrigger : public SpeechMomentTrigger<StaffSpeechMomentType> {
public:
    float cooldown = 10;

    void Describe(Fields& fields) override;

private:
    Routine ShowRoutine() override;
};

}  // namespace sh
