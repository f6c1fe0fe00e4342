/*
 * Turns entries of content files into values of a StylePatch. ReadStyleProperty looks the key up
 * in kProperties and runs the reader found there, which parses the node through ReadAs and sets
 * one or more members of the patch. ReadAs has a general form for plain values and enums, and
 * specialisations for types with a notation of their own. Entries act in the order in which the
 * caller passes them, so a later one overrides an earlier one.
 */
#include "engine/ui/style_reader.h"

#include <cctype>
#include <functional>
#include <map>

#include "engine/content/fields.h"

namespace sh {
namespace {

using PropertyReader = std::function<void(const Node&, StylePatch&, Reader&)>;

template <class T>
T ReadAs(const Node& node, Reader& reader) {
    T value{};
    if constexpr (std::is_enum_v<T>) {
        // Properties are written in lower case throughout.
        Node name = node;
        // The enumerators begin with a capital, so `between` is looked up as `Between`. The change
        // is made on a copy, which leaves the content as written.
        if (!name.text.empty()) name.text[0] = static_cast<char>(std::toupper(name.text[0]));
        ReadValue(name, value, reader);
    } else {
        ReadValue(node, value, reader);
    }
    return value;
}

// `auto` gives an unset length, `50%` gives Percent(50), and a bare number is in panel units. The
// number is read from a copy without the percent sign and without its quoted mark, so that it
// counts as a plain number.
template <>
Length ReadAs(const Node& node, Reader& reader) {
    if (node.text == "auto") return {};
    if (!node.text.ends_with('%')) return ReadAs<float>(node, reader);
    Node number = node;
    number.text.pop_back();
    number.quoted = false;
    return Percent(ReadAs<float>(number, reader));
}

/// One value for all, or a list that is repeated until there are `Count`.
template <class T, std::size_t Count>
std::array<T, Count> ReadRepeated(const Node& node, Reader& reader) {
    std::array<T, Count> values{};
    // The empty list is tested first, because the remainder would otherwise divide by zero. For
    // four values, lists of one, two and four pass, and a list of three is refused.
    if (node.IsList() && (node.items.empty() || Count % node.items.size() != 0)) {
        reader.Error(node, Count == 2 ? "expected one value or two" : "expected one, two or four values");
        return values;
    }
    for (std::size_t i = 0; i < Count; ++i) {
        // For four values, [4, 8] becomes 4, 8, 4, 8.
        values[i] = ReadAs<T>(node.IsList() ? node.items[i % node.items.size()] : node, reader);
    }
    return values;
}

template <>
Vec2 ReadAs(const Node& node, Reader& reader) {
    return std::make_from_tuple<Vec2>(ReadRepeated<float, 2>(node, reader));
}

template <>
Vec4 ReadAs(const Node& node, Reader& reader) {
    return std::make_from_tuple<Vec4>(ReadRepeated<float, 4>(node, reader));
}

// The values fill the members in their declared order: top, right, bottom, left. So [4, 8] means 4
// above and below, and 8 at the sides. Reordering the members of Edges would change what the
// content means.
template <>
Edges ReadAs(const Node& node, Reader& reader) {
    return std::make_from_tuple<Edges>(ReadRepeated<float, 4>(node, reader));
}

// Content writes a plain true or false here, not the name of an enumerator. Auto cannot be
// written; it holds as long as the property is left out.
template <>
Pickable ReadAs(const Node& node, Reader& reader) {
    return ReadAs<bool>(node, reader) ? Pickable::Yes : Pickable::No;
}

// The specialisations of ReadAs must be declared above the point where the table below first uses
// them; the language does not allow one to follow that use.
template <class T>
PropertyReader Plain(T Style::* property) {
    return [property](const Node& node, StylePatch& patch, Reader& reader) {
        patch.Set(property, ReadAs<T>(node, reader));
    };
}

/// Giving a side takes the element out of the flow.
PropertyReader Side(Length Style::* side) {
    return [side](const Node& node, StylePatch& patch, Reader& reader) {
        patch.Set(side, ReadAs<Length>(node, reader));
        // This holds even for `auto`. An `absolute: false` that is read later still wins.
        patch.Set(&Style::absolute, true);
    };
}

void ReadInset(const Node& node, StylePatch& patch, Reader& reader) {
    const auto [top, right, bottom, left] = ReadRepeated<Length, 4>(node, reader);
    patch.Set(&Style::top, top);
    patch.Set(&Style::right, right);
    patch.Set(&Style::bottom, bottom);
    patch.Set(&Style::left, left);
    patch.Set(&Style::absolute, true);
}

// A single value gives both width and height, and a list such as [100, 50%] gives them in that
// order.
void ReadSize(const Node& node, StylePatch& patch, Reader& reader) {
    const auto [width, height] = ReadRepeated<Length, 2>(node, reader);
    patch.Set(&Style::width, width);
    patch.Set(&Style::height, height);
}

// The keys are views of string literals, so they stay valid as long as the table does. A new
// member of Style can be written in content only once it has an entry here; `size` and `inset` are
// shorthands that set several members.
const std::map<std::string_view, PropertyReader> kProperties{
    {"direction", Plain(&Style::direction)},
    {"wrap", Plain(&Style::wrap)},
    {"gap", Plain(&Style::gap)},
    {"grow", Plain(&Style::grow)},
    {"justify", Plain(&Style::justify)},
    {"align", Plain(&Style::align)},
    {"alignSelf", Plain(&Style::alignSelf)},
    {"width", Plain(&Style::width)},
    {"height", Plain(&Style::height)},
    {"size", ReadSize},
    {"minWidth", Plain(&Style::minWidth)},
    {"minHeight", Plain(&Style::minHeight)},
    {"maxWidth", Plain(&Style::maxWidth)},
    {"maxHeight", Plain(&Style::maxHeight)},
    {"padding", Plain(&Style::padding)},
    {"margin", Plain(&Style::margin)},
    {"left", Side(&Style::left)},
    {"top", Side(&Style::top)},
    {"right", Side(&Style::right)},
    {"bottom", Side(&Style::bottom)},
    {"inset", ReadInset},
    {"absolute", Plain(&Style::absolute)},
    {"display", Plain(&Style::display)},
    {"visible", Plain(&Style::visible)},
    {"opacity", Plain(&Style::opacity)},
    {"clip", Plain(&Style::clip)},
    {"pickable", Plain(&Style::pickable)},
    {"translate", Plain(&Style::translate)},
    {"rotate", Plain(&Style::rotate)},
    {"scale", Plain(&Style::scale)},
    {"background", Plain(&Style::background)},
    {"gradient", Plain(&Style::gradient)},
    {"radius", Plain(&Style::radius)},
    {"border", Plain(&Style::border)},
    {"borderColor", Plain(&Style::borderColor)},
    {"lip", Plain(&Style::lip)},
    {"lipColor", Plain(&Style::lipColor)},
    {"gloss", Plain(&Style::gloss)},
    {"shadow", Plain(&Style::shadow)},
    {"image", Plain(&Style::image)},
    {"tint", Plain(&Style::tint)},
    {"stretch", Plain(&Style::stretch)},
    {"view", Plain(&Style::view)},
    {"color", Plain(&Style::color)},
    {"fontSize", Plain(&Style::fontSize)},
    {"outline", Plain(&Style::outline)},
    {"outlineColor", Plain(&Style::outlineColor)},
    {"textAlign", Plain(&Style::textAlign)},
    {"appear", Plain(&Style::appear)},
    {"spin", Plain(&Style::spin)},
    {"pulse", Plain(&Style::pulse)},
};

}  // namespace

bool ReadStyleProperty(const Node& entry, StylePatch& patch, Reader& reader) {
    const auto property = kProperties.find(entry.key);
    if (property == kProperties.end()) return false;
    // A known key without a value counts as read but sets nothing, so whatever lies below the
    // patch shows through. This lets a template pass on a parameter that was left empty.
    if (!entry.IsNull()) property->second(entry, patch, reader);
    return true;
}

}  // namespace sh
