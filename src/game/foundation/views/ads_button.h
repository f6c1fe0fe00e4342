#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace sh {

/// A button that shows whether a rewarded advert, or a ticket in its place, is to be had, and a spinner until then.
class AdsButton : public Button {
public:
    /// From then on the button follows the adverts by itself. Later calls do nothing.
    void InitInGame();

    /// To be called when the button's menu opens.
    void Refresh();

    /// To be called when its menu closes.
    void StopTweens() { spinnerTween.Kill(); }

private:
    Ref<Element> ticketRoot;
    Ref<Element> videoRoot;
    Ref<Element> spinner;
    Ref<Label> label;
    bool inited = false;
    Tween spinnerTween;
};

}  // namespace sh
