/*
 * Turns a finished canvas into OpenGL draw calls, with one shader program for each kind of fill.
 * The constructor builds the programs and ties the vertex layout to the buffer. Draw then
 * refreshes the glyph texture if characters were added, uploads all vertices at once and replays
 * the batches in their order, so later ones land on top.
 */
#include "engine/ui/paint/canvas_renderer.h"

#include <cstddef>
#include <string>

namespace sh {
namespace {

constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 uvAndEdge;
layout(location = 2) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec3 uv;
out vec4 color;
void main() {
    uv = uvAndEdge;
    color = vertexColor;
    gl_Position = viewProjection * vec4(position, 1.0);
})";

constexpr const char* kFragmentInputs = R"(
uniform sampler2D picture;
in vec3 uv;
in vec4 color;
out vec4 result;
)";

constexpr const char* kFlatSource = "void main() { result = color; }";

// The red channel holds a distance to the edge, and `uv.z` is the value taken as the edge: a lower
// one fattens the glyph. Dividing by the change per screen pixel makes the fade one pixel wide at
// any scale, and 0.001 avoids dividing by zero where the value is flat.
constexpr const char* kGlyphSource = R"(
void main() {
    float inside = texture(picture, uv.xy).r - uv.z;
    float perPixel = max(length(vec2(dFdx(inside), dFdy(inside))), 0.001);
    result = color * clamp(inside / perPixel + 0.5, 0.0, 1.0);
})";

constexpr const char* kPictureSource = "void main() { result = color * texture(picture, uv.xy); }";

gl::Shader MakeShader(const char* fragmentMain) {
    return {kVertexSource, std::string(kFragmentInputs) + fragmentMain};
}

}  // namespace

// The order of the shaders must be that of `Canvas::Fill`, whose value Draw uses as the index.
CanvasRenderer::CanvasRenderer()
    : shaders{MakeShader(kFlatSource), MakeShader(kGlyphSource), MakeShader(kPictureSource)},
      glyphs(glm::ivec2(GlyphAtlas::kSize), gl::Texture::Format::Red) {
    using Vertex = Canvas::Vertex;
    layout.Attach(vertices, sizeof(Vertex),
                  {{0, 3, offsetof(Vertex, position)},
                   {1, 3, offsetof(Vertex, uv)},
                   {2, 4, offsetof(Vertex, color), GL_UNSIGNED_BYTE}});
}

void CanvasRenderer::Draw(const Canvas& canvas, const Mat4& viewProjection) {
    if (canvas.Vertices().empty()) return;
    if (glyphsUploaded != canvas.Glyphs().Count()) {
        glyphs.Write({0, 0}, glyphs.Size(), canvas.Glyphs().Pixels().data());
        glyphsUploaded = canvas.Glyphs().Count();
    }

    // Drawing a model's icon on the way here may have changed the blending.
    glEnable(GL_BLEND);
    // A source factor of 1 takes colours as already multiplied by their alpha, as the icon
    // textures are.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);

    layout.Bind();
    vertices.Upload(canvas.Vertices());
    for (const gl::Shader& shader : shaders) {
        shader.Use();
        shader.Set("viewProjection", viewProjection);
    }
    for (const Canvas::Batch& batch : canvas.Batches()) {
        shaders[static_cast<std::size_t>(batch.fill)].Use();
        // A batch without a picture of its own samples the glyph atlas.
        if (batch.fill != Canvas::Fill::Flat) (batch.picture ? *batch.picture : glyphs).Bind();
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
}

}  // namespace sh
