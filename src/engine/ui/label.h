#pragma once

#include "engine/ui/element.h"
#include "engine/ui/text_block.h"

namespace sh {

/// Shows a text, which may hold `<b>` and `<color=...>` tags. It is drawn smaller when it would not fit.
class TextElement : public Element {
public:
    void Describe(Fields& fields) override;
    void OnBuilt() override { block = TextBlock(text); }

    const std::string& Text() const { return text; }
    void SetText(std::string_view value);

    /// The text, broken into lines for an element that is `width` wide inside its padding.
    const TextBlock& Lines(float width) const;

protected:
    Vec2 MeasureContent(float width) const override { return Lines(width).Size() * GetStyle().fontSize; }

private:
    std::string text;
    mutable TextBlock block;
};

/// An element that is nothing but its text.
class Label : public TextElement {};

}  // namespace sh
