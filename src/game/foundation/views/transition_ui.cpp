/*
 * Tweens the black overlay's opacity in unscaled time.
 */
#include "game/foundation/views/transition_ui.h"

#include "engine/ui/ui_document.h"

namespace sh {

SH_COMPONENT(TransitionUI);

void TransitionUI::OnStart() {
    blackOverlay = Get<UiDocument>()->Root()->Require("TransitionScreen")->Require("BlackOverlay");
}

Tween TransitionUI::FadeTo(float opacity, float duration) {
    // The running fade is stopped first, and the new one starts from the opacity reached, so a
    // reversal halfway does not jump.
    KillTweens(blackOverlay);
    const auto fade = [overlay = blackOverlay](float value) { overlay->SetOpacity(value); };
    return TweenValue(blackOverlay, blackOverlay->GetStyle().opacity, opacity, duration, fade).Unscaled();
}

}  // namespace sh
