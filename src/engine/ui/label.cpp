/*
 * Keeps the parsed block in step with the text and requests a new layout when the text changes.
 */
#include "engine/ui/label.h"

#include "engine/content/fields.h"

namespace sh {

SH_ELEMENT(Label);

void TextElement::Describe(Fields& fields) {
    fields.Optional("text", text);
}

void TextElement::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    block = TextBlock(text);
    InvalidateLayout();
}

const TextBlock& TextElement::Lines(float width) const {
    // The block wraps in ems: a width of 320 at font size 16 is 20.
    if (GetStyle().wrap) block.Wrap(width / GetStyle().fontSize);
    return block;
}

}  // namespace sh
