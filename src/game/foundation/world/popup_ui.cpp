/*
 * Drives a pop-up with two polling routines. `ShowWhenClose` opens the model when the player is
 * near, and each opening starts `HideWhenFar`, which waits for the player to leave and then
 * shrinks the model away. `Show` and `Hide` can also be called directly.
 */
#include "game/foundation/world/popup_ui.h"

#include "engine/tween/tween.h"
#include "game/player/money/player_resources.h"

namespace sh {

SH_COMPONENT(PopupUi);

namespace {

constexpr float kShowPoll = 0.5f;
constexpr float kHidePoll = 0.1f;
constexpr float kGrowFrom = 0.3f;
constexpr float kGrowTime = 0.1f;
constexpr float kShrinkTo = 0.5f;
constexpr float kShrinkTime = 0.06f;

}  // namespace

void PopupUi::Describe(Fields& fields) {
    fields.Required("model", model).Optional("hideDistanceToPlayer", hideDistanceToPlayer);
    fields.Optional("showIfPlayerIsClose", showIfPlayerIsClose).Optional("showDistanceToPlayer", showDistanceToPlayer);
    fields.Optional("cooldownToShowAgain", cooldownToShowAgain);
}

void PopupUi::OnEnable() {
    if (showIfPlayerIsClose) showingWatch = Run(ShowWhenClose());
    // Deactivation ended the watch that would have put an open pop-up away.
    if (model->IsActiveSelf() && !hidingWatch.IsRunning()) hidingWatch = Run(HideWhenFar());
}

void PopupUi::Show() {
    // `ShowWhenClose` calls this again after each cooldown while the player stays near, and an
    // open model must not start growing anew.
    if (model->IsActiveSelf()) return;
    model->SetActive(true);
    model->SetLocalScale(kGrowFrom);
    ScaleTo(model, 1, kGrowTime);
    hidingWatch = Run(HideWhenFar());
}

void PopupUi::Hide(bool now) {
    hidingWatch.Stop();
    // Ends a growth that is still under way, so that it does not work against the shrinking.
    KillTweens(model);
    if (now) return model->SetActive(false);
    ScaleTo(model, kShrinkTo, kShrinkTime).OnComplete(this, [this] { model->SetActive(false); });
}

Routine PopupUi::ShowWhenClose() {
    co_await NextFrame();
    while (true) {
        co_await Seconds(kShowPoll);
        if (DistanceToPlayer() >= showDistanceToPlayer) continue;
        Show();
        // The next poll's wait comes on top of the cooldown, so by default 1.5 seconds pass
        // between two attempts.
        co_await Seconds(cooldownToShowAgain);
    }
}

Routine PopupUi::HideWhenFar() {
    // Starting at 0 lets the loop take a reading before it judges. With the default limit of 3.2,
    // a reading of 3.3 ends it after one more wait of 0.1 seconds.
    for (float distance = 0; distance < hideDistanceToPlayer;) {
        distance = DistanceToPlayer();
        co_await Seconds(kHidePoll);
    }
    Hide(false);
}

float PopupUi::DistanceToPlayer() const {
    // Without a player the distance is infinite, so the model is not shown by the watch, and an
    // open one is put away.
    if (!PlayerResources::Instance) return std::numeric_limits<float>::infinity();
    return Distance(PlayerResources::Instance->Position(), Position());
}

}  // namespace sh
