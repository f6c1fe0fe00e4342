#pragma once

#include "engine/scene/component.h"
#include "game/agents/speech/speech_moments.h"

namespace sh {

/// Sits on a character that may speak. Its owner only states the moment it is in, never the words.
class SpeechBubbleTrigger : public Component {
public:
    /// Whether there is anything to say.
    virtual bool CheckSpeechMoment() const = 0;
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

class CustomerSpeechBubbleTrigger : public SpeechMomentTrigger<CustomerSpeechMomentType> {};

class StaffSpeechBubbleTrigger : public SpeechMomentTrigger<StaffSpeechMomentType> {};

}  // namespace sh
