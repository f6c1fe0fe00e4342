/*
 * Draws the sprite triangles of a DrawList in one call, with the painted atlas as their texture.
 * The constructor paints the atlas and ties the vertex fields to the shader's inputs; Draw then
 * uploads the list's vertices afresh each time.
 */
#include "engine/render/passes/sprite_pass.h"

#include "engine/render/draw_list.h"
#include "engine/render/passes/sprite_atlas.h"

namespace sh {
namespace {

// After three halvings a cell of 128 pixels is still 16 wide.
constexpr int kSmallestMipmap = 3;  // Smaller ones would mix neighbouring shapes.

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 atlasPoint;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 ink;

void main() {
    uv = atlasPoint;
    ink = color;
    gl_Position = viewProjection * vec4(position, 1.0);
})";

// The atlas is premultiplied, so the product is premultiplied only if the vertex colour is as
// well.
constexpr const char* kFragmentShader = R"(
uniform sampler2D atlas;
in vec2 uv;
in vec4 ink;
out vec4 result;

void main() {
    result = texture(atlas, uv) * ink;
})";

}  // namespace

SpritePass::SpritePass()
    : shader(kVertexShader, kFragmentShader), atlas(glm::ivec2(kAtlasSize), PaintSpriteAtlas(), kSmallestMipmap) {
    // This acts on the bound texture, so it relies on the atlas still being bound after its
    // construction. The filter reads one mipmap level at a time, without mixing two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // The first number of each entry must match a layout location in the vertex shader.
    layout.Attach(vertices, sizeof(SpriteVertex),
                  {{0, 3, offsetof(SpriteVertex, position)},
                   {1, 2, offsetof(SpriteVertex, uv)},
                   {2, 4, offsetof(SpriteVertex, color), GL_UNSIGNED_BYTE}});
}

void SpritePass::Draw(const DrawList& list) const {
    if (list.spriteTriangles.empty()) return;
    gl::SetState({.blend = gl::Blend::Over, .depth = gl::Depth::Test});
    shader.Use();
    shader.Set("viewProjection", list.viewpoint.ViewProjection());
    atlas.Bind();
    layout.Bind();
    vertices.Upload(list.spriteTriangles);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.spriteTriangles.size()));
}

}  // namespace sh
