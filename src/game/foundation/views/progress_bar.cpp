/*
 * Sizes the child "Bar" along the chosen direction and fills the other: a horizontal 0.25 gives 25
 * percent width and 100 percent height.
 */
#include "game/foundation/views/progress_bar.h"

namespace sh {

SH_ELEMENT(ProgressBar);

Ref<Element> ProgressBar::GetBar() {
    if (!bar) bar = Find("Bar");
    return bar;
}

void ProgressBar::SetValue(float newValue) {
    value = newValue;
    const bool horizontal = direction == ProgressBarDirection::Horizontal;
    GetBar()->Set(&Style::width, Percent(horizontal ? value * 100 : 100));
    GetBar()->Set(&Style::height, Percent(horizontal ? 100 : value * 100));
}

}  // namespace sh
