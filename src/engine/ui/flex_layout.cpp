/*
 * Works out size and position one axis at a time, x before y. For each axis `Measure` fills
 * `naturalSize` from the leaves up, then `Arrange` goes from the top down and settles a child's
 * `rect` before descending into it. Flow children are handled by `ArrangeAlong` or
 * `ArrangeAcross`, absolute ones by `PlaceAbsolute`, with positions counted from the parent's
 * corner. The y pass reads the finished `rect.size.x`, so the axes cannot be swapped. Geometry
 * callbacks run after both axes are done.
 */
#include "engine/ui/flex_layout.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "engine/ui/text_block.h"

namespace sh {
namespace {

constexpr int kX = 0;
constexpr int kY = 1;

/// What a style says about one axis.
struct AxisStyle {
    AxisStyle(const Style& style, int axis)
        : size(axis == kX ? style.width : style.height),
          least(axis == kX ? style.minWidth : style.minHeight),
          most(axis == kX ? style.maxWidth : style.maxHeight),
          start(axis == kX ? style.left : style.top),
          end(axis == kX ? style.right : style.bottom),
          marginBefore(style.margin.Before()[axis]),
          margins(style.margin.Total()[axis]),
          paddingBefore(style.padding.Before()[axis]),
          paddings(style.padding.Total()[axis] + (axis == kY ? style.lip : 0)),
          isFlow(axis == (style.direction == FlexDirection::Row ? kX : kY)) {}

    // The minimum is applied last and so beats the maximum: 50 with a maximum of 40 and a minimum
    // of 60 gives 60. Without a minimum the floor is 0.
    float Limit(float value, float room) const {
        return std::max(std::min(value, most.Of(room).value_or(value)), least.Of(room).value_or(0));
    }

    Length size, least, most, start, end;
    // On the y axis `paddings` includes the lip but `paddingBefore` does not, so the lip takes its
    // room at the bottom.
    float marginBefore, margins, paddingBefore, paddings;
    bool isFlow;  ///< The element's children follow one another along this axis.
};

AxisStyle On(const Element& element, int axis) {
    return {element.GetStyle(), axis};
}

/// A share of the parent means nothing while the parent's own size is still being worked out.
Length WithoutPercent(Length length) {
    return length.unit == Length::Unit::Percent ? Length() : length;
}

Align AlignOf(const Element& parent, const Element& child) {
    return child.GetStyle().alignSelf == Align::Auto ? parent.GetStyle().align : child.GetStyle().alignSelf;
}

/// How much of the spare room goes before an element.
template <class Placement>
float ShareBefore(Placement placement) {
    return placement == Placement::Center ? 0.5f : placement == Placement::End ? 1.0f : 0.0f;
}

// Three children with a gap of 8 need 16. The test also keeps an unsigned count of 0 from wrapping
// around.
float Gaps(const Element& parent, std::size_t count) {
    return count > 1 ? parent.GetStyle().gap * static_cast<float>(count - 1) : 0;
}

// Elements filtered out here keep their old sizes and rectangles. The view refers to the vector,
// which must outlive it.
auto Displayed(const std::vector<std::unique_ptr<Element>>& elements) {
    return elements | std::views::filter([](const auto& element) { return element->IsDisplayed(); });
}

}  // namespace

void FlexLayout::Run(Element& top) {
    for (const int axis : {kX, kY}) {
        Measure(top, axis);
        // The top has no parent to hand it room, so it gets its natural size.
        top.rect.size[axis] = top.naturalSize[axis];
        Arrange(top, axis);
    }
    // Handlers run after the walk, so they cannot change the tree while it is being traversed.
    // Each reference is tested just before its call.
    std::vector<Ref<Element>> changed;
    CollectChanged(top, changed);
    for (const Ref<Element>& element : changed) {
        if (element) element->OnGeometryChanged();
    }
}

void FlexLayout::Measure(Element& element, int axis) {
    // Children come first because `NaturalContent` reads their natural sizes.
    for (const auto& child : Displayed(element.children)) Measure(*child, axis);
    AxisStyle style = On(element, axis);
    style.least = WithoutPercent(style.least);
    style.most = WithoutPercent(style.most);
    const bool fixed = WithoutPercent(style.size).IsSet();
    // A fixed size already includes the padding, while padding is added to content: with 20 of
    // padding, a width of 100 stays 100, but content of 100 gives 120.
    element.naturalSize[axis] =
        style.Limit(fixed ? style.size.value : NaturalContent(element, axis) + style.paddings, 0);
}

float FlexLayout::NaturalContent(Element& element, int axis) {
    float children = 0;
    // The height of a row depends on its line breaks, which need the width from the finished x
    // pass.
    if (axis == kY && !On(element, kY).isFlow) {
        const std::vector<Line> lines = BreakLines(element);
        children = Gaps(element, lines.size());
        for (const Line& line : lines) children += Thickness(line, kY);
    } else {
        const bool isFlow = On(element, axis).isFlow;
        std::size_t count = 0;
        for (const auto& child : Displayed(element.children)) {
            if (child->GetStyle().absolute) continue;
            const float outer = child->naturalSize[axis] + On(*child, axis).margins;
            // Outer sizes of 40 and 30 with a gap of 10 give 80 along the flow and 40 across it. A
            // wrapping row is measured as one unbroken line on the x axis.
            children = isFlow ? children + outer : std::max(children, outer);
            ++count;
        }
        if (isFlow) children += Gaps(element, count);
    }
    const float width = axis == kX ? TextBlock::kUnlimited : element.rect.size.x - On(element, kX).paddings;
    // An element's own content shares the space with its children, so the larger counts, not the
    // sum.
    return std::max(children, element.MeasureContent(width)[axis]);
}

// Expects `element.rect.size[axis]` to be final, as line breaks and the room for children derive
// from it.
void FlexLayout::Arrange(Element& element, int axis) {
    const std::vector<Line> lines = BreakLines(element);
    if (On(element, axis).isFlow) {
        for (const Line& line : lines) ArrangeAlong(element, line, axis);
    } else {
        ArrangeAcross(element, lines, axis);
    }
    for (const auto& child : Displayed(element.children)) {
        if (child->GetStyle().absolute) PlaceAbsolute(element, *child, axis);
        Arrange(*child, axis);
    }
}

void FlexLayout::ArrangeAlong(const Element& parent, const Line& line, int axis) {
    const float room = parent.rect.size[axis] - On(parent, axis).paddings;
    float spare = room - Gaps(parent, line.size());
    float growth = 0;
    float shrinkable = 0;
    for (Element* child : line) {
        const float size = child->rect.size[axis] = BaseSize(*child, axis, room);
        spare -= size + On(*child, axis).margins;
        growth += child->GetStyle().grow;
        if (!On(*child, axis).size.IsSet()) shrinkable += size;
    }

    // Sizes of 100 and 100 in a room of 300 leave 100 spare; `grow` values of 1 and 3 make the
    // step 25 and the sizes 125 and 175. In a room of 150 the share is -50 / 200, so both shrink
    // to 75.
    const float growthStep = spare > 0 && growth > 0 ? spare / growth : 0;
    const float shrinkShare = spare < 0 && shrinkable > 0 ? spare / shrinkable : 0;
    for (Element* child : line) {
        const AxisStyle style = On(*child, axis);
        float& size = child->rect.size[axis];
        // A set size may grow but does not shrink.
        const float change = child->GetStyle().grow * growthStep + (style.size.IsSet() ? 0 : size * shrinkShare);
        const float flexed = style.Limit(size + change, room);
        // Whatever a limit held back stays in `spare`, and `justify` deals with it below.
        spare -= flexed - size;
        size = flexed;
    }

    const Justify justify = parent.GetStyle().justify;
    const auto count = static_cast<float>(line.size());
    float between = 0;
    if (justify == Justify::Between && count > 1) between = std::max(spare, 0.0f) / (count - 1);
    // With 60 spare and three children, `Between` puts 30 between neighbours; `Around` puts 20
    // there and 10 before the first. `BreakLines` makes no empty line, so `count` is at least 1.
    if (justify == Justify::Around) between = std::max(spare, 0.0f) / count;

    float at =
        On(parent, axis).paddingBefore + (justify == Justify::Around ? between / 2 : spare * ShareBefore(justify));
    for (Element* child : line) {
        const AxisStyle style = On(*child, axis);
        child->rect.position[axis] = at + style.marginBefore;
        at += child->rect.size[axis] + style.margins + parent.GetStyle().gap + between;
    }
}

void FlexLayout::ArrangeAcross(const Element& parent, const std::vector<Line>& lines, int axis) {
    const float room = parent.rect.size[axis] - On(parent, axis).paddings;
    float at = On(parent, axis).paddingBefore;
    for (const Line& line : lines) {
        // A single line fills the whole room, so children align against the parent; several lines
        // keep their own thickness.
        const float thickness = lines.size() == 1 ? room : Thickness(line, axis);
        for (Element* child : line) {
            const AxisStyle style = On(*child, axis);
            const Align align = AlignOf(parent, *child);
            const float free = thickness - style.margins;
            float size = BaseSize(*child, axis, room);
            const bool tooWide = axis == kX && size > free;
            // A child too wide for its line is narrowed even when not stretched, which lets its
            // text wrap in the y pass. Too much height is left to overflow.
            if (!style.size.IsSet() && (align == Align::Stretch || tooWide)) size = style.Limit(free, room);
            child->rect.size[axis] = size;
            child->rect.position[axis] = at + style.marginBefore + (free - size) * ShareBefore(align);
        }
        at += thickness + parent.GetStyle().gap;
    }
}

void FlexLayout::PlaceAbsolute(const Element& parent, Element& child, int axis) {
    const AxisStyle style = On(child, axis);
    // Unlike flow children, absolute ones are placed in the full rectangle, padding included.
    const float room = parent.rect.size[axis];
    const std::optional<float> start = style.start.Of(room);
    const std::optional<float> end = style.end.Of(room);
    const float free = room - start.value_or(0) - end.value_or(0) - style.margins;

    // In a room of 200, with a start of 10, an end of 30 and no margins, an unsized child gets
    // 160.
    const bool spans = start && end && !style.size.IsSet();
    const float size = spans ? style.Limit(free, room) : BaseSize(child, axis, room);

    float share =
        On(parent, axis).isFlow ? ShareBefore(parent.GetStyle().justify) : ShareBefore(AlignOf(parent, child));
    // Edges override the parent's alignment. With that same room, a size of 100 and both edges is
    // centred between them at 40; with only the end of 30 it sits at 70.
    if (start || end) share = start && end ? 0.5f : end ? 1.0f : 0.0f;
    child.rect.size[axis] = size;
    child.rect.position[axis] = start.value_or(0) + style.marginBefore + (free - size) * share;
}

std::vector<FlexLayout::Line> FlexLayout::BreakLines(const Element& parent) {
    const bool wraps = parent.GetStyle().wrap && On(parent, kX).isFlow;
    const float room = parent.rect.size.x - On(parent, kX).paddings;
    std::vector<Line> lines;
    float used = 0;
    for (const auto& child : Displayed(parent.children)) {
        if (child->GetStyle().absolute) continue;
        // Breaks use the widths before growing or shrinking, so both passes find the same lines.
        // Without wrapping the width counts as 0 and everything lands on one line.
        const float outer = wraps ? BaseSize(*child, kX, room) + On(*child, kX).margins : 0;
        // In a room of 100 with a gap of 10, two children of 45 fit exactly and a third starts a
        // new line. A child wider than the room still gets a line.
        if (lines.empty() || (wraps && used + outer > room)) {
            lines.emplace_back();
            used = 0;
        }
        lines.back().push_back(child.get());
        used += outer + parent.GetStyle().gap;
    }
    return lines;
}

float FlexLayout::BaseSize(const Element& element, int axis, float room) {
    const AxisStyle style = On(element, axis);
    // Percentages count here, unlike in `Measure`, because the parent's room is known by now.
    return style.Limit(style.size.Of(room).value_or(element.naturalSize[axis]), room);
}

float FlexLayout::Thickness(const Line& line, int axis) {
    float thickest = 0;
    for (const Element* child : line)
        thickest = std::max(thickest, child->naturalSize[axis] + On(*child, axis).margins);
    return thickest;
}

void FlexLayout::CollectChanged(Element& element, std::vector<Ref<Element>>& changed) {
    // Stores the new rectangle and compares the one reported before, so an unchanged element is
    // not notified again.
    if (std::exchange(element.reportedRect, element.rect) != element.rect) changed.push_back(&element);
    for (const auto& child : Displayed(element.children)) CollectChanged(*child, changed);
}

}  // namespace sh
