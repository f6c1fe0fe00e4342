/*
 * Works out sprite shapes by formula, pixel by pixel, and lays them out in a grid of cells in one
 * picture. PaintSpriteAtlas turns a pixel's centre into a point of the shape's own space, Paint
 * picks the formula for it, and the Ink that comes back is stored as premultiplied colour.
 * AtlasPoint goes from shape space to texture coordinates, so both must agree on CellOf and
 * kReach.
 */
#include "engine/render/passes/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sh {
namespace {

constexpr int kCellsAcross = 4;
constexpr int kCellSize = kAtlasSize / kCellsAcross;
// The span from -1 to 1 takes about 114 of a cell's 128 pixels, which leaves some 7 on either
// side.
constexpr float kReach = 1.125f;  // A cell is larger than its shape, so that neighbours do not bleed together.
constexpr float kEdge = 0.03f;
static_assert(kSpriteShapeCount <= kCellsAcross * kCellsAcross);

struct Ink {
    float alpha = 0.0f;
    float brightness = 1.0f;
};

/// Coverage at a signed distance from an edge, negative inside.
float Inside(float distance) {
    // Distances of -0.03, 0 and 0.03 give 1, 0.5 and 0.
    return 1.0f - glm::smoothstep(-kEdge, kEdge, distance);
}

float SegmentDistance(glm::vec2 point, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    return glm::distance(point,
                         from + along * glm::clamp(glm::dot(point - from, along) / glm::dot(along, along), 0.0f, 1.0f));
}

Ink Puff(glm::vec2 point) {
    const float fromHighlight = glm::distance(point, {-0.25f, 0.3f});
    return {Inside(glm::length(point) - 0.95f), 1.0f - 0.14f * glm::smoothstep(0.6f, 1.3f, fromHighlight)};
}

Ink Sparkle(glm::vec2 point) {
    // The power below 1 bends the sides inward: the edge lies near 0.95 on the axes, but near x =
    // y = 0.27 on the diagonal.
    const glm::vec2 root = glm::pow(glm::abs(point), glm::vec2(0.55f));
    const float halo = 0.45f * (1.0f - glm::smoothstep(0.0f, 0.7f, glm::length(point)));
    return {std::max(Inside((root.x + root.y - 0.97f) / 2.0f), halo)};
}

Ink Star(glm::vec2 point) {
    constexpr float kHalfArm = std::numbers::pi_v<float> / 5.0f;
    // Measured from +y and folded into 0 to 36 degrees, half an arm, so a point at 80 degrees is
    // treated like one at 8. The one edge from tip to notch then stands for the whole outline.
    const float angle = std::abs(std::remainder(std::atan2(point.x, point.y), 2.0f * kHalfArm));
    const glm::vec2 folded = glm::length(point) * glm::vec2(std::sin(angle), std::cos(angle));
    const glm::vec2 tip(0.0f, 0.82f);
    const glm::vec2 notch = 0.38f * glm::vec2(std::sin(kHalfArm), std::cos(kHalfArm));
    // The sign of this cross product tells the side of the edge; the side with the centre counts
    // as distance 0. The 0.14 taken off below rounds the corners and brings the tip out to 0.96.
    const bool within = (notch - tip).x * (folded - tip).y < (notch - tip).y * (folded - tip).x;
    const float distance = within ? 0.0f : SegmentDistance(folded, tip, notch);
    return {Inside(distance - 0.14f), 1.0f - 0.12f * glm::smoothstep(0.0f, 0.1f, distance)};
}

Ink Bubble(glm::vec2 point) {
    const float radius = glm::length(point);
    const float film = 0.22f + 0.78f * glm::smoothstep(0.55f, 0.9f, radius);
    const float glint = Inside(glm::distance(point, {-0.33f, 0.36f}) - 0.2f);
    return {std::max(film * Inside(radius - 0.95f), glint)};
}

Ink Heart(glm::vec2 point) {
    point.x = std::abs(point.x);
    const float lobe = glm::distance(point, {0.43f, 0.3f}) - 0.52f;
    const float tip = std::max((point.x - point.y - 0.865f) / std::numbers::sqrt2_v<float>, point.y + 0.068f);
    const float core = glm::length(point) - 0.4f;
    // The least distance joins the parts: a lobe that the mirrored x doubles, the wedge down to y
    // = -0.865, and a core that fills the gap between them.
    const float distance = std::min({lobe, tip, core});
    const float fromGlint = glm::distance(point, {0.45f, 0.4f});
    return {Inside(distance), 1.0f - 0.15f * glm::smoothstep(0.1f, 1.1f, fromGlint)};
}

Ink Chevron(glm::vec2 point) {
    // Mirroring y turns one thick segment into two arms that meet on the +x side.
    const float distance = SegmentDistance({point.x, std::abs(point.y)}, {0.35f, 0.0f}, {-0.3f, 0.58f});
    return {Inside(distance - 0.38f), glm::mix(0.55f, 1.0f, Inside(distance - 0.26f))};
}

Ink Ray(glm::vec2 point) {
    const float along = (point.x + 1.0f) / 2.0f;
    // The wedge starts at x = -1 and reaches 0.45 to either side at x = 0. Dividing by 3 softens
    // its slanted edges, and the second factor cuts off what lies behind the start.
    return {Inside((std::abs(point.y) - along * 0.9f) / 3.0f) * Inside(-along) *
            (1.0f - glm::smoothstep(0.2f, 1.0f, along))};
}

Ink Paint(SpriteShape shape, glm::vec2 point) {
    const float radius = glm::length(point);
    switch (shape) {
        case SpriteShape::Glow: return {1.0f - glm::smoothstep(0.0f, 1.0f, radius)};
        case SpriteShape::Puff: return Puff(point);
        case SpriteShape::Sparkle: return Sparkle(point);
        case SpriteShape::Star: return Star(point);
        case SpriteShape::Square: return {Inside(glm::length(glm::max(glm::abs(point) - 0.7f, 0.0f)) - 0.22f)};
        case SpriteShape::Bubble: return Bubble(point);
        case SpriteShape::Ring: return {Inside(std::abs(radius - 0.88f) - 0.08f)};
        case SpriteShape::Heart: return Heart(point);
        case SpriteShape::Streak: return {Inside(radius - 0.95f) * glm::smoothstep(-1.0f, 0.6f, point.x)};
        case SpriteShape::Chevron: return Chevron(point);
        case SpriteShape::Ray: return Ray(point);
    }
    return {};
}

// Cells fill row by row: Bubble, index 5, gets cell (1, 1), whose corner is pixel (128, 128).
glm::ivec2 CellOf(SpriteShape shape) {
    const int index = static_cast<int>(shape);
    return {index % kCellsAcross, index / kCellsAcross};
}

}  // namespace

std::vector<glm::u8vec4> PaintSpriteAtlas() {
    std::vector<glm::u8vec4> pixels(kAtlasSize * kAtlasSize, glm::u8vec4(0));
    for (int index = 0; index < kSpriteShapeCount; ++index) {
        const auto shape = static_cast<SpriteShape>(index);
        const glm::ivec2 corner = CellOf(shape) * kCellSize;
        for (int y = 0; y < kCellSize; ++y) {
            for (int x = 0; x < kCellSize; ++x) {
                const Ink ink = Paint(shape, ((glm::vec2(x, y) + 0.5f) / (kCellSize / 2.0f) - 1.0f) * kReach);
                // Brightness is scaled by alpha too, and fractions are dropped: brightness 0.6 at
                // alpha 0.5 becomes 76, 76, 76, 127.
                pixels[(corner.y + y) * kAtlasSize + corner.x + x] =
                    glm::vec4(glm::vec3(ink.brightness), 1.0f) * (ink.alpha * 255.0f);
            }
        }
    }
    return pixels;
}

// Point (0, 0) of Glow lands at 0.125, the middle of the first cell, and (1, 1) at about 0.236,
// short of the border at 0.25.
glm::vec2 AtlasPoint(SpriteShape shape, glm::vec2 point) {
    return (glm::vec2(CellOf(shape)) + 0.5f + point / (2.0f * kReach)) / static_cast<float>(kCellsAcross);
}

}  // namespace sh
