/*
 * Turns each character, at its first use, into a small field of distances and packs it into one
 * square picture. Get looks in the map and calls Add on a miss. Add rasterises the character,
 * traces its edge, measures each texel's distance to that edge and writes the result at the
 * cursor. Cells fill rows from left to right and are never given back.
 */
#include "engine/ui/paint/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/font.h"

namespace sh {
namespace {

/// Pixels of the font's bitmap to one texel, on each axis.
constexpr int kReduction = 3;
// The spread in pixels of the font's bitmap, the unit of all distances below.
constexpr int kReach = static_cast<int>(GlyphAtlas::kSpread * Font::kPixelsPerEm);

// Everything outside the bitmap counts as paper, so callers may ask beyond its borders.
bool IsInk(const GlyphBitmap& bitmap, glm::ivec2 pixel) {
    const bool within = pixel.x >= 0 && pixel.y >= 0 && pixel.x < bitmap.size.x && pixel.y < bitmap.size.y;
    return within && bitmap.coverage[pixel.y * bitmap.size.x + pixel.x] >= 128;
}

/// The places, between pixels, where ink meets paper.
std::vector<Vec2> TraceEdge(const GlyphBitmap& bitmap) {
    std::vector<Vec2> edge;
    // Starts at -1 so that ink in the first row or column gets an edge too: ink at x = 0 has one
    // at -0.5.
    for (int y = -1; y < bitmap.size.y; ++y) {
        for (int x = -1; x < bitmap.size.x; ++x) {
            const bool ink = IsInk(bitmap, {x, y});
            if (ink != IsInk(bitmap, {x + 1, y})) edge.push_back(Vec2(x, y) + Vec2(0.5f, 0));
            if (ink != IsInk(bitmap, {x, y + 1})) edge.push_back(Vec2(x, y) + Vec2(0, 0.5f));
        }
    }
    return edge;
}

/// The squared distance to the edge of each texel of a row whose first lies on `start`, as far as the reach.
std::vector<float> SquaredDistances(const std::vector<Vec2>& edge, glm::ivec2 start, int texels) {
    // Starting at the squared reach caps the distances, which DistanceValue needs to stay within 0
    // to 255.
    std::vector<float> nearest(texels, kReach * kReach);
    for (const Vec2& point : edge) {
        const Vec2 offset = point - Vec2(start);
        if (std::abs(offset.y) >= kReach) continue;
        // Only texels within reach of the point are visited. Rounding may let in one beyond it,
        // which the minimum below leaves as it was.
        const int first = std::max(static_cast<int>(offset.x - kReach) / kReduction, 0);
        const int end = std::min(static_cast<int>(offset.x + kReach) / kReduction + 1, texels);
        for (int x = first; x < end; ++x) {
            const float across = offset.x - static_cast<float>(x * kReduction);
            nearest[x] = std::min(nearest[x], across * across + offset.y * offset.y);
        }
    }
    return nearest;
}

// The edge lies at 0.5. Half the reach inside gives 0.75 * 255, rounded to 191, and half the reach
// outside gives 64.
std::uint8_t DistanceValue(float squaredDistance, bool inside) {
    const float inward = std::sqrt(squaredDistance) / kReach * (inside ? 1.0f : -1.0f);
    return static_cast<std::uint8_t>(std::lround((0.5f + 0.5f * inward) * 255));
}

}  // namespace

// The reference stays valid as more characters come, since a map does not move its entries. Blanks
// and characters that found no room are stored as well, so they are tried once.
const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t character) {
    auto found = glyphs.find(character);
    if (found == glyphs.end()) found = glyphs.emplace(character, Add(character)).first;
    return found->second;
}

GlyphAtlas::Glyph GlyphAtlas::Add(char32_t character) {
    const GlyphBitmap bitmap = Font::Get().Rasterise(character);
    const std::vector<Vec2> edge = TraceEdge(bitmap);
    if (edge.empty()) return {};

    Vec2 low = edge.front();
    Vec2 high = low;
    for (const Vec2& point : edge) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const glm::ivec2 origin = glm::ivec2(low) - kReach;
    // Room for the reach on both sides: with a reach of 12, an edge 30 wide takes (30 + 24) / 3 +
    // 1 = 19 texels.
    const glm::ivec2 texels = (glm::ivec2(high - low) + 2 * kReach) / kReduction + 1;

    // The row is full: go down by its tallest cell and start the next with a height of 0.
    if (cursor.x + texels.x > kSize) cursor = {0, cursor.y + std::exchange(rowHeight, 0)};
    // No room left. The empty glyph shows as a blank.
    if (cursor.y + texels.y > kSize) return {};
    for (int y = 0; y < texels.y; ++y) {
        // Samples the middle pixel of each block of three: 1, 4, 7 and so on from the origin.
        const glm::ivec2 start = origin + glm::ivec2(0, y) * kReduction + kReduction / 2;
        const std::vector<float> distances = SquaredDistances(edge, start, texels.x);
        for (int x = 0; x < texels.x; ++x) {
            const bool inside = IsInk(bitmap, {start.x + x * kReduction, start.y});
            pixels[(cursor.y + y) * kSize + cursor.x + x] = DistanceValue(distances[x], inside);
        }
    }

    constexpr float kEmsPerPixel = 1.0f / Font::kPixelsPerEm;
    const Glyph glyph{{Vec2(bitmap.corner + origin) * kEmsPerPixel, Vec2(texels * kReduction) * kEmsPerPixel},
                      {Vec2(cursor) / Vec2(kSize), Vec2(texels) / Vec2(kSize)}};
    cursor.x += texels.x;
    rowHeight = std::max(rowHeight, texels.y);
    return glyph;
}

}  // namespace sh
