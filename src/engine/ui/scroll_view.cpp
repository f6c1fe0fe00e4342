/*
 * Moves a column inside a clipped view by a single offset, which grows as the content moves up.
 * Drag follows the finger and measures a speed; Glide then runs step by step, either coasting on
 * that speed or easing towards a goal, which ScrollTo or an overshot end sets.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/panel.h"

namespace sh {
namespace {

constexpr float kFollowPastEnd = 0.35f;  ///< The share of a drag that the content follows beyond its ends.
constexpr float kFriction = 3.0f;        ///< The rates are per second.
constexpr float kSpringRate = 14.0f;
constexpr float kRestDistance = 0.2f;
constexpr float kRestSpeed = 4.0f;

}  // namespace

SH_ELEMENT(ScrollView);

ScrollView::ScrollView() : content(Add(std::make_unique<Element>()).Get()) {
    StylePatch view;
    view.Set(&Style::clip, true);
    Set(view);

    StylePatch column;
    column.Set(&Style::absolute, true);
    for (const auto side : {&Style::left, &Style::top, &Style::right}) column.Set(side, 0.0f);
    column.Set(&Style::minHeight, Percent(100));
    content->Set(column);
}

void ScrollView::ScrollTo(const Element& element) {
    float top = 0;
    for (const Element* step = &element; step && step != content; step = step->Parent())
        top += step->Layout().position.y;
    const float showsBottom = top + element.Layout().size.y - Layout().size.y;
    // In a view 100 high at offset 0, an element at 150 that is 40 high gives a goal of 90. An
    // element higher than the view is aligned by its top.
    goal = WithinEnds(std::min(top, std::max(offset, showsBottom)));
    speed = 0;
    Use<Panel>().KeepGliding(*this);
}

void ScrollView::Drag(float distance, float seconds) {
    goal.reset();
    // Averaging with the earlier speed evens out jerky input; a step of no duration leaves it
    // alone.
    if (seconds > 0) speed = std::lerp(speed, -distance / seconds, 0.5f);
    SetOffset(offset - distance * (WithinEnds(offset) == offset ? 1 : kFollowPastEnd));
}

bool ScrollView::Glide(float seconds) {
    if (!goal && WithinEnds(offset) != offset) goal = WithinEnds(offset);
    if (!goal) {
        SetOffset(offset + speed * seconds);
        speed *= std::exp(-kFriction * seconds);
        return std::abs(speed) > kRestSpeed || WithinEnds(offset) != offset;
    }
    speed = 0;
    // The exponential makes the path independent of the step length: 0.05 seconds cover about half
    // the distance.
    SetOffset(std::lerp(*goal, offset, std::exp(-kSpringRate * seconds)));
    if (std::abs(offset - *goal) > kRestDistance) return true;
    SetOffset(*std::exchange(goal, std::nullopt));
    return false;
}

float ScrollView::WithinEnds(float value) const {
    return std::clamp(value, 0.0f, std::max(content->Layout().size.y - Layout().size.y, 0.0f));
}

void ScrollView::SetOffset(float value) {
    offset = value;
    content->SetTranslate({0, -offset});
}

}  // namespace sh
