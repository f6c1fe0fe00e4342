#pragma once

#include "engine/tween/tween.h"
#include "game/foundation/core/singleton.h"

namespace sh {

class Element;

/// Fades the whole screen to black and back. It runs in real time, so it also works while the game stands still.
class TransitionUI : public SingletonMonoBehavior<TransitionUI> {
public:
    Tween FadeOut(float duration) { return FadeTo(1, duration); }
    Tween FadeIn(float duration) { return FadeTo(0, duration); }

private:
    void OnStart() override;
    Tween FadeTo(float opacity, float duration);

    Ref<Element> blackOverlay;
};

}  // namespace sh
