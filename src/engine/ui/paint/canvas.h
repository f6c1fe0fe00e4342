#pragma once

#include <array>
#include <glm/gtc/type_precision.hpp>
#include <span>
#include <vector>

#include "engine/ui/paint/glyph_atlas.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_block.h"

namespace sh {

namespace gl {
class Texture;
}

/// A rectangle with round corners; the radii run clockwise from the top left.
struct RoundRect {
    Rect area;
    Vec4 radius{0};
};

struct TextLook {
    float size = 16;
    Color color{1, 1, 1, 1};
    float outline = 0;  ///< In ems.
    Color outlineColor = kInk;
    Align align = Align::Center;
};

/// Turns flat shapes into batches of triangles. Smooth edges and clipping are part of the geometry, so the shaders
/// stay trivial and the same shapes serve on the screen and in the world.
class Canvas {
public:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        float edge;  ///< For glyphs: the value of the atlas at which the shape ends.
        glm::u8vec4 color;
    };

    enum class Fill { Flat, Glyphs, Picture };

    struct Batch {
        Fill fill = Fill::Flat;
        const gl::Texture* picture = nullptr;
        int first = 0;
        int count = 0;
    };

    /// Undoes, when it ends, the transforms, fades and clips made while it lived.
    class Scope {
    public:
        explicit Scope(Canvas& canvas);
        Scope(const Scope&) = delete;
        ~Scope();

    private:
        Canvas& canvas;
        glm::mat3 transform;
        float opacity;
        std::size_t clipCount;
    };

    void Clear();

    /// Places what is drawn from now on: `toWorld` takes (x, y, 0), and one unit covers about `pixelsPerUnit`.
    void SetPlane(const Mat4& toWorld, float pixelsPerUnit);
    float PixelsPerUnit() const { return planePixelsPerUnit; }

    void Transform(const glm::mat3& local) { transform *= local; }
    void Fade(float factor) { opacity *= factor; }
    void Clip(const RoundRect& shape);

    /// `blur` is the width of the soft edge; without it the edge is one pixel wide.
    void DrawShape(const RoundRect& shape, Color top, Color bottom, float blur = 0);
    void DrawBorder(const RoundRect& shape, float width, Color color);
    void DrawPicture(const gl::Texture& picture, const Rect& area, const Rect& uv, Color tint);

    /// Draws the lines in the middle of the area's height.
    void DrawText(const TextBlock& text, const Rect& area, const TextLook& look);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<Batch>& Batches() const { return batches; }
    const GlyphAtlas& Glyphs() const { return glyphs; }

private:
    struct Point {
        Vec2 position;
        Vec4 color;
        Vec2 uv{0};
    };
    using Ring = std::vector<Point>;

    /// One of the layers of a text: its letters, their outline, or the lip under that.
    struct TextPass {
        float fatten = 0;
        float drop = 0;
        std::optional<Color> color;
    };

    float PixelSize() const;
    Vec2 Place(Vec2 local) const { return transform * Vec3(local, 1); }
    Vec4 Premultiply(Color color) const;
    Ring Trace(const RoundRect& shape, float offset, Vec4 top, Vec4 bottom) const;

    void Begin(Fill fill, const gl::Texture* picture = nullptr);
    void DrawTextPass(const TextBlock& text, const Rect& area, const TextLook& look, const TextPass& pass);
    void AddBand(const Ring& inner, const Ring& outer);
    void AddRectangle(const Rect& area, const Rect& uv, Vec4 color);
    void AddQuad(const std::array<Point, 4>& corners);
    void AddPolygon(std::span<const Point> polygon);

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    GlyphAtlas glyphs;

    Mat4 plane{1};
    float planePixelsPerUnit = 1;
    glm::mat3 transform{1};
    float opacity = 1;
    float glyphEdge = 0;
    std::vector<Vec3> clipLines;  ///< A point p is kept where dot(line, (p, 1)) is not negative.
};

}  // namespace sh
