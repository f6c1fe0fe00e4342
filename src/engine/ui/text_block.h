#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/style.h"

namespace sh {

/// A text with `<b>` and `<color=...>` tags, broken into lines. All distances are in ems.
class TextBlock {
public:
    struct Letter {
        char32_t character = 0;
        float advance = 0;
        bool bold = false;
        std::optional<Color> color;
    };

    /// The letters from `first` up to, and without, `last`.
    struct Line {
        std::size_t first = 0;
        std::size_t last = 0;
        float width = 0;
    };

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    TextBlock() = default;
    explicit TextBlock(std::string_view text);

    /// Breaks the lines anew, between words, so that none is wider than `width` unless a single word is.
    void Wrap(float width);

    /// Leaves only the first letters in the lines, where they stand in the whole text.
    void KeepFirst(std::size_t count);

    Vec2 Size() const { return size; }
    const std::vector<Letter>& Letters() const { return letters; }
    const std::vector<Line>& Lines() const { return lines; }

private:
    Line NextLine(std::size_t first, float width) const;

    std::vector<Letter> letters;
    std::vector<Line> lines;
    Vec2 size{0};
};

}  // namespace sh
