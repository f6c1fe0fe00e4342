/*
 * Resolves lengths and lays partial styles over whole ones. A patch keeps a full Style for its
 * values and a list of the members that count, so members outside the list never reach the target.
 */
#include "engine/ui/style.h"

#include <algorithm>

namespace sh {

std::optional<float> Length::Of(float whole) const {
    if (!IsSet()) return std::nullopt;
    return unit == Unit::Percent ? value * whole / 100 : value;
}

Style Style::Inherited() const {
    Style child;
    child.color = color;
    child.fontSize = fontSize;
    child.outline = outline;
    child.outlineColor = outlineColor;
    child.textAlign = textAlign;
    return child;
}

void StylePatch::Merge(const StylePatch& other) {
    other.ApplyTo(values);
    for (const Property& property : other.properties) Include(property);
}

void StylePatch::ApplyTo(Style& style) const {
    for (const Property& property : properties) {
        std::visit([&](auto member) { style.*member = values.*member; }, property);
    }
}

void StylePatch::Include(Property property) {
    // Listed once, however often it is set; the latest value stands in `values`.
    if (std::ranges::find(properties, property) == properties.end()) properties.push_back(property);
}

}  // namespace sh
