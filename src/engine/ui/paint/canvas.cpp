/*
 * Draw calls build rings or rectangles in local coordinates, and `Place` applies the current
 * transform to their points. `AddQuad` then cuts them against the clip lines, and `AddPolygon`
 * maps the rest through `plane` and appends triangles to the last batch. `Begin` must therefore
 * come before any geometry. Colours are premultiplied from the start, so blending between points
 * and cutting edges work on the final values.
 */
#include "engine/ui/paint/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace sh {
namespace {

constexpr int kMostCornerSteps = 12;
// With premultiplied colours, fading to all zeros lowers colour and opacity together and leaves no
// dark fringe.
const Vec4 kNothing{0};

// In ems. The typeface is fattened a little everywhere, and its outline is thicker below, like a button's lip.
constexpr float kWeight = 0.012f;
constexpr float kBoldWeight = 0.03f;
constexpr float kDropPerOutline = 0.6f;

/// The radii, scaled down together until no two corners overlap.
Vec4 FittedRadii(const RoundRect& shape) {
    // A shape of 100 by 20 with radii of 20 needs 40 along its short sides, so the factor is 0.5
    // and all radii become 10. Even sides are measured by the width, odd ones by the height.
    const Vec4 radii = glm::max(shape.radius, 0.0f);
    float fit = 1;
    for (int side = 0; side < 4; ++side) {
        const float both = radii[side] + radii[(side + 1) % 4];
        if (both > 0) fit = std::min(fit, shape.area.size[side % 2] / both);
    }
    return radii * fit;
}

float ShareBefore(Align align) {
    // Values other than `Start` and `End` centre the line.
    return align == Align::Start ? 0.0f : align == Align::End ? 1.0f : 0.5f;
}

}  // namespace

Canvas::Scope::Scope(Canvas& canvas)
    : canvas(canvas), transform(canvas.transform), opacity(canvas.opacity), clipCount(canvas.clipLines.size()) {}

Canvas::Scope::~Scope() {
    canvas.transform = transform;
    canvas.opacity = opacity;
    // Clips are only ever appended, so cutting the list back to its old length removes just the
    // newer ones. Nested scopes must end in reverse order.
    canvas.clipLines.resize(clipCount);
}

// Plane, transform, opacity and clips stay as they are.
void Canvas::Clear() {
    vertices.clear();
    batches.clear();
}

void Canvas::SetPlane(const Mat4& toWorld, float pixelsPerUnit) {
    plane = toWorld;
    planePixelsPerUnit = pixelsPerUnit;
}

void Canvas::Clip(const RoundRect& shape) {
    // The ring is already transformed, so later calls to `Transform` do not move the clip.
    const Ring ring = Trace(shape, 0, kNothing, kNothing);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec2 from = ring[i].position;
        const Vec2 along = ring[(i + 1) % ring.size()].position - from;
        // Points of a sharp corner coincide and give no direction for a line.
        if (glm::length(along) < PixelSize() / 100) continue;
        const Vec2 inward{-along.y, along.x};
        // The ring runs clockwise with y pointing down, so this normal points inside. An edge from
        // (10, 20) along (5, 0) gives (0, 5, -100): a point at y 30 yields 50 and is kept, one at
        // y 10 yields -50.
        clipLines.emplace_back(inward, -glm::dot(inward, from));
    }
}

void Canvas::DrawShape(const RoundRect& shape, Color top, Color bottom, float blur) {
    const float thickness = std::min(shape.area.size.x, shape.area.size.y);
    if (thickness <= 0) return;
    Begin(Fill::Flat);
    // Half of the soft edge lies on each side of the outline. The cap at half the thickness keeps
    // the inner ring from turning inside out.
    const float feather = std::min(std::max(blur, PixelSize()), thickness) / 2;
    const Ring inner = Trace(shape, -feather, Premultiply(top), Premultiply(bottom));
    AddBand(inner, Trace(shape, feather, kNothing, kNothing));

    // Level strips from the top down: a few broad triangles are much cheaper to fill than a fan of slivers.
    const std::size_t count = inner.size();
    // `right` starts at the top of the top right corner and goes down clockwise, `left` goes down
    // the other way. With 8 points they visit 2, 3, 4, 5 and 1, 0, 7, 6.
    const auto right = [&](std::size_t row) { return inner[count / 4 + row]; };
    const auto left = [&](std::size_t row) { return inner[(count / 4 + count - 1 - row) % count]; };
    for (std::size_t row = 0; row + 1 < count / 2; ++row)
        AddQuad({left(row), right(row), right(row + 1), left(row + 1)});
}

void Canvas::DrawBorder(const RoundRect& shape, float width, Color color) {
    Begin(Fill::Flat);
    const float feather = std::min(PixelSize(), width) / 2;
    const Vec4 solid = Premultiply(color);
    // The border lies inside the shape's edge. With a width of 4 and a pixel of 1 it is solid from
    // 0.5 to 3.5 inside, fading out at 0.5 outside and 4.5 inside.
    const Ring outside = Trace(shape, -feather, solid, solid);
    const Ring inside = Trace(shape, feather - width, solid, solid);
    AddBand(outside, Trace(shape, feather, kNothing, kNothing));
    AddBand(inside, outside);
    AddBand(Trace(shape, -feather - width, kNothing, kNothing), inside);
}

void Canvas::DrawPicture(const gl::Texture& picture, const Rect& area, const Rect& uv, Color tint) {
    Begin(Fill::Picture, &picture);
    AddRectangle(area, uv, Premultiply(tint));
}

void Canvas::DrawText(const TextBlock& text, const Rect& area, const TextLook& look) {
    Begin(Fill::Glyphs);
    if (look.outline > 0) {
        Color outline = look.outlineColor;
        // Faded text takes its outline along.
        outline.a *= look.color.a;
        // Later passes cover earlier ones, so the order is lip, outline, letters.
        DrawTextPass(text, area, look, {look.outline, look.outline * kDropPerOutline, outline});
        DrawTextPass(text, area, look, {look.outline, 0, outline});
    }
    DrawTextPass(text, area, look, {});
}

void Canvas::DrawTextPass(const TextBlock& text, const Rect& area, const TextLook& look, const TextPass& pass) {
    Vec2 pen{0, area.Center().y + (Font::kBaseline + pass.drop - text.Size().y / 2) * look.size};
    for (const TextBlock::Line& line : text.Lines()) {
        pen.x = area.position.x + (area.size.x - line.width * look.size) * ShareBefore(look.align);
        for (const TextBlock::Letter& letter : std::span(text.Letters()).subspan(line.first, line.last - line.first)) {
            const GlyphAtlas::Glyph& glyph = glyphs.Get(letter.character);
            const float fatten = pass.fatten + (letter.bold ? kBoldWeight : kWeight);
            // 0.5 is the unchanged outline; fattening by the full `kSpread` lowers the edge to 0.
            // `AddPolygon` copies this into each vertex, so it must be set before the rectangle is
            // added.
            glyphEdge = 0.5f - 0.5f * fatten / GlyphAtlas::kSpread;
            if (glyph.area.size.x > 0) {
                AddRectangle({pen + glyph.area.position * look.size, glyph.area.size * look.size}, glyph.uv,
                             Premultiply(pass.color.value_or(letter.color.value_or(look.color))));
            }
            pen.x += letter.advance * look.size;
        }
        pen.y += Font::kLineHeight * look.size;
    }
}

float Canvas::PixelSize() const {
    constexpr float kSmallestScale = 0.01f;
    // The length of one pixel in local units: 4 pixels per unit at a scale of 2 give 0.125. Only
    // the x axis is measured, and the floor avoids a division by zero when the transform shrinks
    // everything away.
    return 1 / (planePixelsPerUnit * std::max(glm::length(Vec2(transform[0])), kSmallestScale));
}

Vec4 Canvas::Premultiply(Color color) const {
    // Opacity is applied before the clamp: white with an alpha of 0.5 at an opacity of 0.5 becomes
    // 0.25 in all four channels.
    const Vec4 clamped = glm::clamp(Vec4(color.r, color.g, color.b, color.a * opacity), 0.0f, 1.0f);
    return {Vec3(clamped) * clamped.a, clamped.a};
}

// Runs clockwise, `offset` outside the shape's edge. All rings of one shape have the same number of points.
Canvas::Ring Canvas::Trace(const RoundRect& shape, float offset, Vec4 top, Vec4 bottom) const {
    static const std::array<Vec2, 4> kCornerSides{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    const Vec2 half = shape.area.size / 2.0f;
    const Vec4 radii = FittedRadii(shape);
    const float largest = std::max({radii.x, radii.y, radii.z, radii.w, 0.0f});
    // A radius of 16 pixels gets 5 steps. The count ignores `offset`, which is what lets `AddBand`
    // pair the rings of one shape.
    const int steps = std::clamp(static_cast<int>(1.3f * std::sqrt(largest / PixelSize())), 1, kMostCornerSteps);

    Ring ring;
    ring.reserve(4 * (steps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        const float radius = std::max(radii[corner] + offset, 0.0f);
        // A radius of 10 with an offset of 2 becomes 12 around the same pivot, so rounded edges
        // stay parallel. Once the radius is held at 0, the pivot itself moves inward.
        const Vec2 pivot = shape.area.Center() + kCornerSides[corner] * (half + offset - radius);
        for (int step = 0; step <= steps; ++step) {
            const float angle = (corner + static_cast<float>(step) / steps) * kPi / 2;
            const Vec2 point = pivot - radius * Vec2(std::cos(angle), std::sin(angle));
            const float down = half.y > 0 ? (point.y - shape.area.position.y) / shape.area.size.y : 0;
            ring.push_back({Place(point), glm::mix(top, bottom, std::clamp(down, 0.0f, 1.0f))});
        }
    }
    return ring;
}

void Canvas::Begin(Fill fill, const gl::Texture* picture) {
    // Only the last batch is considered for merging, which preserves the drawing order.
    if (!batches.empty() && batches.back().fill == fill && batches.back().picture == picture) return;
    batches.push_back({fill, picture, static_cast<int>(vertices.size()), 0});
}

void Canvas::AddBand(const Ring& inner, const Ring& outer) {
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const std::size_t next = (i + 1) % inner.size();
        AddQuad({inner[i], outer[i], outer[next], inner[next]});
    }
}

void Canvas::AddRectangle(const Rect& area, const Rect& uv, Vec4 color) {
    const auto corner = [&](Vec2 share) {
        return Point{Place(area.position + area.size * share), color, uv.position + uv.size * share};
    };
    AddQuad({corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
}

void Canvas::AddQuad(const std::array<Point, 4>& corners) {
    if (clipLines.empty()) return AddPolygon(corners);

    Ring polygon(corners.begin(), corners.end());
    for (const Vec3& line : clipLines) {
        const auto depth = [&](const Point& point) { return glm::dot(line, Vec3(point.position, 1)); };
        // An emptied polygon passes this test as well, and `AddPolygon` then adds nothing.
        if (std::ranges::all_of(polygon, [&](const Point& point) { return depth(point) >= 0; })) continue;

        Ring kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point& from = polygon[i];
            const Point& to = polygon[(i + 1) % polygon.size()];
            if (depth(from) >= 0) kept.push_back(from);
            if ((depth(from) >= 0) == (depth(to) >= 0)) continue;
            // Depths of 3 and -1 put the crossing at 0.75 of the way.
            const float share = depth(from) / (depth(from) - depth(to));
            kept.push_back({glm::mix(from.position, to.position, share), glm::mix(from.color, to.color, share),
                            glm::mix(from.uv, to.uv, share)});
        }
        polygon = std::move(kept);
    }
    AddPolygon(polygon);
}

void Canvas::AddPolygon(std::span<const Point> polygon) {
    // A fan suffices because cutting a convex quad by straight lines leaves it convex; five points
    // give three triangles.
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        for (const Point* point : {&polygon[0], &polygon[i - 1], &polygon[i]}) {
            vertices.push_back({Vec3(plane * Vec4(point->position, 0, 1)), point->uv, glyphEdge,
                                glm::u8vec4(point->color * 255.0f + 0.5f)});
        }
        batches.back().count += 3;
    }
}

}  // namespace sh
