#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/ui/rect.h"

namespace sh {

/// The characters drawn so far, in one picture that holds the distance to their edges and not their shapes.
/// From that, text comes out sharp at any size and can be fattened into its own outline.
class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    /// How far from an edge, in ems, the values reach 0 outside and 1 inside. The edge itself is at 0.5.
    static constexpr float kSpread = 0.25f;

    struct Glyph {
        Rect area;  ///< In ems, seen from the pen on the baseline. Empty for a blank.
        Rect uv;
    };

    /// Adds the character at its first use.
    const Glyph& Get(char32_t character);

    const std::vector<std::uint8_t>& Pixels() const { return pixels; }

    /// Grows whenever the pixels change.
    std::size_t Count() const { return glyphs.size(); }

private:
    Glyph Add(char32_t character);

    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kSize * kSize);
    std::map<char32_t, Glyph> glyphs;
    glm::ivec2 cursor{0};
    int rowHeight = 0;
};

}  // namespace sh
