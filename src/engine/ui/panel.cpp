/*
 * Keeps the screens of a scene stacked by depth, finds the elements under a point and follows one
 * finger from press to release. Finger events change the press at once, while scrolling is
 * gathered there and handed to the scroll view in Step, after the layout is brought up to date.
 * Picking walks the tree in painting order and reverses the result, so the topmost element decides
 * what a finger reaches.
 */
#include "engine/ui/panel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/time.h"

namespace sh {
namespace {

/// The nearest `T` at or above the topmost of the picked elements.
template <class T>
Ref<T> Enclosing(const std::vector<Ref<Element>>& picked) {
    // Only the topmost hit and its ancestors count, so a surface that lies over a button shields
    // it.
    for (Element* element = picked.empty() ? nullptr : picked.front().Get(); element; element = element->Parent()) {
        // A disabled match ends the search: the tap does not pass to an enabled one further up.
        if (T* match = Cast<T>(element)) return match->IsEnabledInHierarchy() ? match : nullptr;
    }
    return {};
}

}  // namespace

Panel::Panel() : System(Phase::Screens) {
    root.name = "Panel";
    root.Set(&Style::width, kSize.x);
    root.Set(&Style::height, kSize.y);
    Use<Input>().onFingerForScreens.Add(this, &Panel::OnFinger);
}

Ref<Element> Panel::AddDocument(ScreenLayer layer, int order) {
    auto element = std::make_unique<Element>();
    element->Set(&Style::absolute, true);
    element->Set(&Style::width, Percent(100));
    element->Set(&Style::height, Percent(100));
    // The reference is taken here because the element is moved away below.
    const Document document{{layer, order}, element.get()};

    // A place in this list also serves as the child's index in the root, so documents whose
    // element is gone must leave first.
    std::erase_if(documents, [](const Document& old) { return !old.element; });
    // Depth compares the layer first and then the order. Among equals the new document comes last,
    // and so on top.
    const auto place = std::ranges::upper_bound(documents, document.depth, {}, &Document::depth);
    root.Insert(std::move(element), place - documents.begin());
    documents.insert(place, document);
    return document.element;
}

Vec2 Panel::FromScreen(Vec2 pixel) {
    const Vec2 share = pixel / Use<Input>().screenSize;
    return Vec2(share.x, 1 - share.y) * kSize;
}

Vec2 Panel::ToScreen(Vec2 point) {
    const Vec2 share = point / kSize;
    return Vec2(share.x, 1 - share.y) * Use<Input>().screenSize;
}

bool Panel::IsBeyondTap(Vec2 downPixel, Vec2 pixel) {
    // Measured in panel units, so the limit does not depend on the screen's resolution.
    return glm::distance(FromScreen(downPixel), FromScreen(pixel)) > kTapSlop;
}

std::vector<Ref<Element>> Panel::PickAll(Vec2 point) {
    // The bars beside a panel that does not fill the window belong to no element, but to the screen as a whole: a
    // finger there reaches what fills the panel, such as a button that waits for a tap anywhere, and never what merely
    // lies near the edge. So it is picked as a point just inside each of the panel's corners at once.
    constexpr float in = 0.5f;
    const std::array corners{Vec2(in), Vec2(kSize.x - in, in), kSize - in, Vec2(in, kSize.y - in)};
    const bool inBars = !Rect{Vec2(0), kSize}.Contains(point);

    std::vector<Ref<Element>> hits;
    Pick(root, inBars ? std::span<const Vec2>(corners) : std::span(&point, 1), true, hits);
    std::ranges::reverse(hits);
    return hits;
}

void Panel::Pick(Element& element, std::span<const Vec2> points, bool surfacesCount, std::vector<Ref<Element>>& hits) {
    const Style& style = element.GetStyle();
    // A scale of 0 on either axis would leave a matrix that cannot be inverted.
    if (!style.display || !style.visible || style.scale.x * style.scale.y == 0) return;

    const glm::mat3 toLocal = glm::inverse(element.ToParent());
    std::array<Vec2, 4> local;
    const Rect bounds{Vec2(0), element.Layout().size};
    bool inside = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        local[i] = toLocal * Vec3(points[i], 1);
        inside = inside && bounds.Contains(local[i]);
    }
    // Without clipping, children that stick out of their parent can still be hit, so the walk goes
    // on even when the parent is missed.
    if (style.clip && !inside) return;

    const bool isButton = Cast<Button>(&element) != nullptr;
    // Left to itself, an element is picked if it is a button, a scroll view or has a background
    // that shows.
    const bool byNature = isButton || Cast<ScrollView>(&element) || (surfacesCount && style.background.a > 0);
    if (inside && (style.pickable == Pickable::Auto ? byNature : style.pickable == Pickable::Yes))
        hits.push_back(&element);

    // Within a button, or an element set to No, a background no longer makes anything pickable.
    // Buttons and scroll views in there still are.
    surfacesCount = surfacesCount && !isButton && style.pickable != Pickable::No;
    for (const auto& child : element.children) Pick(*child, std::span(local).first(points.size()), surfacesCount, hits);
}

Ref<Button> Panel::ButtonAt(Vec2 point) {
    return Enclosing<Button>(PickAll(point));
}

void Panel::KeepGliding(ScrollView& view) {
    if (std::ranges::find(gliding, Ref(&view)) == gliding.end()) gliding.push_back(&view);
}

void Panel::Step() {
    root.UpdateLayout();
    const Ref<ScrollView> held = press && press->dragging ? press->scrollView : nullptr;
    // Hands over all movement since the last step at once, and 0 while the finger rests.
    if (held) held->Drag(std::exchange(press->dragged, 0.0f), Time::RealDelta());
    // A held view stays in the list without gliding, so it can glide on once released. Views that
    // are gone or at rest drop out.
    std::erase_if(gliding, [&](const Ref<ScrollView>& view) {
        return !view || (view != held && !view->Glide(Time::RealDelta()));
    });
}

void Panel::OnFinger(const FingerEvent& event) {
    const Vec2 point = FromScreen(event.position);
    if (event.kind == FingerEvent::Kind::Down) {
        BeginPress(event.finger, point);
    } else if (press && press->finger == event.finger) {
        event.kind == FingerEvent::Kind::Move ? MovePress(point) : EndPress(point);
    }
}

void Panel::BeginPress(int finger, Vec2 point) {
    // A second finger takes over: the first one's button comes up without a click.
    if (press && press->button) press->button->pressed = false;
    const std::vector<Ref<Element>> picked = PickAll(point);
    press = Press{finger, point, point, Enclosing<Button>(picked), Enclosing<ScrollView>(picked)};
    if (press->button) press->button->pressed = true;
}

void Panel::MovePress(Vec2 point) {
    // Once set, this stays, so coming back to the start does not make a tap again.
    press->travelled = press->travelled || glm::distance(point, press->start) > kTapSlop;
    if (press->scrollView && press->travelled && !press->dragging) {
        press->dragging = true;
        KeepGliding(*press->scrollView);
    }
    // Counts from the last point and not from the start, so the view does not jump. With moves to
    // 5 and then 10 below the start, dragging begins at the second and adds 5.
    if (press->dragging) press->dragged += point.y - press->last.y;
    press->last = point;
    if (press->button) press->button->pressed = !press->travelled && ButtonAt(point) == press->button;
}

void Panel::EndPress(Vec2 point) {
    // The press is cleared before the click goes out, so whatever the click sets off finds none
    // under way.
    const Press ended = *std::exchange(press, std::nullopt);
    if (!ended.button) return;
    ended.button->pressed = false;
    // The release may lie further off than the last move, so the distance is tested again.
    const bool tapped = !ended.travelled && glm::distance(point, ended.start) <= kTapSlop;
    // The button must still be what a tap there reaches: it may have been covered or disabled
    // since it was pressed.
    if (tapped && ButtonAt(point) == ended.button) ended.button->clicked.Emit();
}

}  // namespace sh
