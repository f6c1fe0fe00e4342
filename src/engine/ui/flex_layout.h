#pragma once

#include <vector>

#include "engine/ui/element.h"

namespace sh {

/// Gives every displayed element of a tree its rectangle. All widths are settled before any height, because text
/// wraps; each axis takes one walk up the tree for natural sizes and one walk down to hand out the room.
class FlexLayout {
public:
    static void Run(Element& top);

private:
    /// Children that stand one after the other along their parent's direction.
    using Line = std::vector<Element*>;

    static void Measure(Element& element, int axis);
    static float NaturalContent(Element& element, int axis);
    static void Arrange(Element& element, int axis);
    static void ArrangeAlong(const Element& parent, const Line& line, int axis);
    static void ArrangeAcross(const Element& parent, const std::vector<Line>& lines, int axis);
    static void PlaceAbsolute(const Element& parent, Element& child, int axis);
    static std::vector<Line> BreakLines(const Element& parent);
    static float BaseSize(const Element& element, int axis, float room);
    static float Thickness(const Line& line, int axis);
    static void CollectChanged(Element& element, std::vector<Ref<Element>>& changed);
};

}  // namespace sh
