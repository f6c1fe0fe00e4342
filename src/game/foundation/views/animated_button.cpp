/*
 * Chooses between a price label and a loading icon, and runs a looping stripe across the button.
 * The label's text is the state behind that choice: empty means loading. Whoever changes the text
 * or the "disabled" class has to call the refreshes afterwards, as nothing here watches them. The
 * stripe is built only for its own animation type, so the methods that use it check for it first.
 */
#include "game/foundation/views/animated_button.h"

#include "game/foundation/views/ui.h"

namespace sh {

SH_ELEMENT(AnimatedButton);

namespace {

constexpr std::string_view kHiddenClass = "display-none";
constexpr float kSweepShareOfLoop = 1.0f / 3;
constexpr float kRunUpInStripeWidths = 3;

}  // namespace

void AnimatedButton::Describe(Fields& fields) {
    Button::Describe(fields);
    fields.Optional("animation-type", animationType).Optional("loop-duration", loopDuration);
}

void AnimatedButton::OnBuilt() {
    Button::OnBuilt();
    if (animationType != AnimationType::StripeHighlight) return;
    stripeHighlight = Add(std::make_unique<Element>());
    stripeHighlight->name = "StripeHighlight";
    stripeHighlight->AddClass("stripe-highlight");
    // The stripe's run starts and ends beyond the button's edges, and clipping hides it there.
    Set(&Style::clip, true);
}

void AnimatedButton::InitInGame() {
    label = Require<Label>("Price");
    loadingIcon = Find("LoadingIcon");
    label->SetText("");
    if (stripeHighlight) stripeHighlight->BringToFront();
    if (loadingIcon) RefreshLoadingIcon();
    Refresh();
}

void AnimatedButton::RefreshLoadingIcon() {
    if (!loadingIcon) return Log::Warning("No loading icon found in animated button");
    loadingIconTween.Kill();
    // With a text present, the kill above is all that happens, and the icon stops turning.
    if (label->Text().empty()) loadingIconTween = Ui::Instance->SpinSpinner(loadingIcon, -1, true);
}

void AnimatedButton::Refresh() {
    const bool disabled = HasClass("disabled");
    const bool loading = label->Text().empty();
    label->SetClass(kHiddenClass, disabled || loading);
    if (loadingIcon) loadingIcon->SetClass(kHiddenClass, disabled || !loading);
}

void AnimatedButton::StartAnimation() {
    if (!stripeHighlight) return;
    // Without this, a second start would leave two sequences moving the same stripe.
    StopAnimation();
    const float runUp = kRunUpInStripeWidths * stripeHighlight->Layout().size.x;
    // A stripe 20 wide on a button 200 wide has a run-up of 60, so it slides from -160 to 260. The
    // sizes are read once, and a later change of layout counts only from the next start.
    const float start = -runUp - Layout().size.x / 2;
    const auto slide = [stripe = stripeHighlight](float x) { stripe->SetTranslate({x, 0}); };
    slide(start);

    // A loop of 2 seconds rests for about 1.33 and sweeps for about 0.67.
    const float sweepSeconds = loopDuration * kSweepShareOfLoop;
    Sequence(stripeHighlight)
        .Pause(loopDuration - sweepSeconds)
        .Append(TweenValue(stripeHighlight, start, Layout().size.x + runUp, sweepSeconds, slide).WithEase(Ease::Linear))
        .Loop(kForever);
}

void AnimatedButton::StopAnimation() {
    if (stripeHighlight) KillTweens(stripeHighlight);
}

void AnimatedButton::HideAnimations() {
    if (stripeHighlight) stripeHighlight->Hide();
}

}  // namespace sh
