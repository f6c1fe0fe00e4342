#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace sh {

/// A button that shows a spinner until its "Price" is known, and that a stripe of light may sweep across.
class AnimatedButton : public Button {
public:
    enum class AnimationType { None, StripeHighlight };

    AnimationType animationType = AnimationType::None;
    float loopDuration = 2;

    /// Empties the price.
    void InitInGame();

    void RefreshLoadingIcon();

    /// Shows the price, or the loading icon while there is none, or neither while the button has the class "disabled".
    void Refresh();

    void StartAnimation();
    void StopAnimation();
    void HideAnimations();

    void Describe(Fields& fields) override;
    void OnBuilt() override;

private:
    Ref<Element> stripeHighlight;
    Ref<Element> loadingIcon;
    Ref<Label> label;
    Tween loadingIconTween;
};

}  // namespace sh
