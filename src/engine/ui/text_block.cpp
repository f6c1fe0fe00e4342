#include "engine/ui/text_block.h"

#include <algorithm>
#include <bit>

#include "engine/ui/font.h"

namespace sh {
namespace {

constexpr float kBoldExtraAdvance = 0.03f;

/// A text that was measured to fit must not wrap because of rounding.
constexpr float kWrapTolerance = 0.001f;

/// Takes one UTF-8 character off the front of a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const int leadingOnes = std::countl_one(lead);
    const std::size_t length = std::min<std::size_t>(std::max(leadingOnes, 1), text.size());
    char32_t character = lead & (0x7Fu >> leadingOnes);
    for (std::size_t i = 1; i < length; ++i) character = character << 6 | (text[i] & 0x3F);
    text.remove_prefix(length);
    return character;
}

std::optional<Color> TagColor(std::string_view name) {
    if (name == "black") return kInk;
    if (name == "white") return Color{1, 1, 1, 1};
    return Color::Parse(name);
}

/// Takes a tag off the front of the text and applies it to `pen`. What is no tag stays, and is shown as written.
bool TakeTag(std::string_view& text, TextBlock::Letter& pen) {
    constexpr std::string_view kColorTag = "color=";
    const std::size_t end = text.starts_with('<') ? text.find('>') : std::string_view::npos;
    if (end == std::string_view::npos) return false;

    const std::string_view tag = text.substr(1, end - 1);
    if (tag == "b" || tag == "/b") {
        pen.bold = tag == "b";
    } else if (tag == "/color") {
        pen.color.reset();
    } else if (tag.starts_with(kColorTag)) {
        pen.color = TagColor(tag.substr(kColorTag.size()));
    } else {
        return false;
    }
    text.remove_prefix(end + 1);
    return true;
}

}  // namespace

TextBlock::TextBlock(std::string_view text) {
    Letter pen;
    while (!text.empty()) {
        if (TakeTag(text, pen)) continue;
        pen.character = TakeCharacter(text);
        pen.advance = Font::Get().Advance(pen.character) + (pen.bold ? kBoldExtraAdvance : 0);
        letters.push_back(pen);
    }
    Wrap(kUnlimited);
}

void TextBlock::Wrap(float width) {
    lines.clear();
    size = Vec2(0);
    for (std::size_t first = 0; first < letters.size(); first = lines.back().last + 1) {
        lines.push_back(NextLine(first, width));
        size = {std::max(size.x, lines.back().width), size.y + Font::kLineHeight};
    }
}

void TextBlock::KeepFirst(std::size_t count) {
    for (Line& line : lines) line.last = std::clamp(count, line.first, line.last);
}

TextBlock::Line TextBlock::NextLine(std::size_t first, float width) const {
    Line line{first, first, 0};
    std::optional<Line> upToLastSpace;
    for (; line.last < letters.size() && letters[line.last].character != '\n'; ++line.last) {
        const Letter& letter = letters[line.last];
        if (letter.character == ' ') upToLastSpace = line;
        line.width += letter.advance;
        if (line.width > width + kWrapTolerance && upToLastSpace) return *upToLastSpace;
    }
    return line;
}

}  // namespace sh
