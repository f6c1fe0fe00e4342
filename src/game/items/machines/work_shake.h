#pragma once

#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace sh {

/// Rattles a part of a machine with `ShakeScale` or `ShakeRotation`, as hard at the end as at the start.
inline void ShakeWhileWorking(decltype(ShakeScale) shake, Ref<Object> part, float strength, float seconds) {
    // Boosted work starts again before the last shake is over, which must not become the part's new rest.
    CompleteTweens(part);
    shake(part, strength, seconds, {.vibrato = 10, .randomness = 360, .fadeOut = false});
}

}  // namespace sh
