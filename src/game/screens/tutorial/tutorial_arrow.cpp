/*
 * Shows, bobs and hides a model around the local position it had at creation, with an endless
 * tween that runs from Enable to Disable.
 */
#include "game/screens/tutorial/tutorial_arrow.h"

#include "engine/tween/tween.h"

namespace sh {

SH_COMPONENT(TutorialArrow);

void TutorialArrow::OnCreate() {
    restPosition = model->LocalPosition();
    model->SetActive(false);
}

void TutorialArrow::Enable() {
    constexpr float kBobTime = 0.5f;
    constexpr float kDirectionBob = -0.6f;
    if (model->IsActiveSelf()) return;
    model->SetActive(true);
    // Disable can cut the bob off anywhere in its swing, so the model returns to rest before the
    // next one starts.
    model->SetLocalPosition(restPosition);
    LocalMoveTo(model, restPosition + (directionArrow ? kForward * kDirectionBob : kUp), kBobTime)
        .WithEase(Ease::InOutSine)
        .Loop(kForever, LoopType::Yoyo);
}

void TutorialArrow::Disable() {
    model->SetActive(false);
    KillTweens(model);
}

}  // namespace sh
