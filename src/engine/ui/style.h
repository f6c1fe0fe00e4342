#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace sh {

/// A distance in panel units or as a share of the parent; left unset, the layout decides.
struct Length {
    enum class Unit { Auto, Panel, Percent };

    Length() = default;
    Length(float value, Unit unit = Unit::Panel) : value(value), unit(unit) {}

    bool IsSet() const { return unit != Unit::Auto; }

    /// The distance in panel units inside a parent of extent `whole`; nothing when it is unset.
    std::optional<float> Of(float whole) const;

    bool operator==(const Length&) const = default;

    float value = 0;
    Unit unit = Unit::Auto;
};

inline Length Percent(float value) {
    return {value, Length::Unit::Percent};
}

/// A distance for each side of a box.
struct Edges {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;

    Vec2 Before() const { return {left, top}; }
    Vec2 Total() const { return {left + right, top + bottom}; }

    bool operator==(const Edges&) const = default;
};

enum class FlexDirection { Column, Row };
enum class Justify { Start, Center, End, Between, Around };
enum class Align { Auto, Stretch, Start, Center, End };
enum class Appear { None, Pop, Rise, Fade };
enum class Pickable { Auto, Yes, No };

/// The colour of text outlines and of dark text.
inline constexpr Color kInk = Color::Hex(0x2B214A);

/// Everything that decides an element's place and look. docs/screens.md explains the properties.
struct Style {
    bool display = true;
    bool absolute = false;
    bool wrap = false;
    FlexDirection direction = FlexDirection::Column;
    Justify justify = Justify::Start;
    Align align = Align::Stretch;
    Align alignSelf = Align::Auto;
    float grow = 0;
    float gap = 0;
    Length width, height, minWidth, minHeight, maxWidth, maxHeight;
    Length left, top, right, bottom;
    Edges padding, margin;

    bool visible = true;
    bool clip = false;
    Pickable pickable = Pickable::Auto;
    float opacity = 1;
    Vec2 translate{0};
    Vec2 scale{1};
    float rotate = 0;

    Color background{0, 0, 0, 0};
    std::optional<Color> gradient;
    Vec4 radius{0};  ///< Clockwise from the top left corner.
    float border = 0;
    Color borderColor = kInk;
    float lip = 0;
    std::optional<Color> lipColor;  ///< Unset, it is a darker shade of the background.
    float gloss = 0;
    float shadow = 0;

    Image image;
    Color tint{1, 1, 1, 1};
    bool stretch = false;
    std::string view;

    Color color{1, 1, 1, 1};
    float fontSize = 16;
    float outline = 0.12f;
    Color outlineColor = kInk;
    Align textAlign = Align::Center;

    Appear appear = Appear::None;
    float spin = 0;
    float pulse = 0;

    /// A default style with the text properties of this one, which is what a child starts from.
    Style Inherited() const;
};

/// Values for some properties of a style, to be laid over the rest.
class StylePatch {
public:
    template <class... T>
    using AnyMember = std::variant<T Style::*...>;
    using Property = AnyMember<bool, float, Length, Edges, Vec2, Vec4, Color, std::optional<Color>, Image, std::string,
                               FlexDirection, Justify, Align, Appear, Pickable>;

    template <class T>
    void Set(T Style::* property, const std::type_identity_t<T>& value) {
        values.*property = value;
        Include(property);
    }

    /// Takes over every value that `other` has.
    void Merge(const StylePatch& other);

    void ApplyTo(Style& style) const;

private:
    void Include(Property property);

    Style values;
    std::vector<Property> properties;
};

}  // namespace sh
