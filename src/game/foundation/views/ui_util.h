#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace sh {

class Element;
class Label;
class Tween;

namespace UiUtil {

/// Swells an element to `targetScale` and back every `duration` seconds, until its tweens are killed.
Tween BreathElement(Ref<Element> element, float duration, float targetScale);

/// Counts the money on a label up to `multiplier` times what it shows, lets that sink in, then calls back.
Routine IncreaseRewardLabel(float multiplier, Ref<Label> rewardLabel, std::function<void()> callback);

}  // namespace UiUtil
}  // namespace sh
