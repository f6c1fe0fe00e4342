#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace sh {

/// How much of each pixel a character covers, row by row from the top.
struct GlyphBitmap {
    glm::ivec2 size{0};
    glm::ivec2 corner{0};  ///< The top left pixel, seen from the pen on the baseline.
    std::vector<std::uint8_t> coverage;
};

/// The typeface of all text. It needs no window. Distances are in ems unless they are those of a bitmap.
class Font {
public:
    static constexpr int kPixelsPerEm = 144;
    static constexpr float kLineHeight = 1.15f;

    /// From the top of a line. It centres capitals and digits in the line.
    static constexpr float kBaseline = 0.93f;

    /// Throws `std::runtime_error` when the font file is not installed.
    static const Font& Get();

    ~Font();

    /// How far the pen moves on after the character.
    float Advance(char32_t character) const;

    GlyphBitmap Rasterise(char32_t character) const;

private:
    Font();

    struct Face;
    std::unique_ptr<Face> face;
};

}  // namespace sh
