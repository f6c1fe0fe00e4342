/*
 * Flattens casters and blots along the slant of the light into a map of the visible floor, then
 * blurs it. Each texel holds how much is covered and how high the caster is. Update picks the
 * area, draws into sharp and filters that into soft. Apply then gives the area, the slant and soft
 * to a shader that is in use, so Update must run before lit models are drawn.
 */
#include "engine/render/passes/shadow_map.h"

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/passes/mesh_store.h"

namespace sh {
namespace {

constexpr int kMapSize = 384;
constexpr float kMargin = 2.0f;         // Tall things at the edge of the view look up floor beyond it.
constexpr float kFarthestFloor = 3.5f;  // In heights of the camera.
constexpr float kLowestCamera = 35.0f;  // A lower one still sees that far.
constexpr float kSizeStep = 4.0f;

constexpr const char* kFlattenVertex = R"(
out float height;

void main() {
    vec3 point = ShadowPoint(ToWorld(vec4(position, 1.0)));
    height = point.z;
    gl_Position = vec4(point.xy * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kFlattenFragment = R"(
in float height;
out vec4 result;

void main() {
    result = Cover(height);
})";

constexpr const char* kBlotVertex = R"(
layout(location = 0) in vec2 onFloor;
layout(location = 1) in vec3 cornerAndHeight;
out vec3 blot;

void main() {
    blot = cornerAndHeight;
    gl_Position = vec4(ShadowPoint(vec3(onFloor.x, 0.0, onFloor.y)).xy * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kBlotFragment = R"(
in vec3 blot;
out vec4 result;

void main() {
    result = Cover(blot.z) * step(dot(blot.xy, blot.xy), 1.0);
})";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), so one triangle covers the whole map
// without a vertex buffer.
constexpr const char* kBlurVertex = R"(
out vec2 uv;

void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kBlurFragment = R"(
uniform sampler2D sharp;
uniform float texel;
in vec2 uv;
out vec4 result;

void main() {
    vec2 reach = vec2(1.4, 0.5) * texel;
    vec2 turned = vec2(-reach.y, reach.x);
    result = (texture(sharp, uv + reach) + texture(sharp, uv - reach) +
              texture(sharp, uv + turned) + texture(sharp, uv - turned)) / 4.0;
})";

// Corner and height must stay next to each other, as one attribute of three floats reads both.
struct BlotVertex {
    glm::vec2 onFloor;
    glm::vec2 corner;
    float height;
};

/// Where the line of sight through a corner of the picture meets the floor, or gives up.
glm::vec2 FloorUnder(const Viewpoint& viewpoint, glm::vec2 corner) {
    const glm::vec3 sight = viewpoint.PictureToWorld({corner, 1.0f}) - viewpoint.position;
    const float farthest = kFarthestFloor * std::max(viewpoint.position.y, kLowestCamera);
    // The sight reaches a depth of 1, so from a height of 10 with sight.y at -0.5 the floor is at
    // depth 20. A line that is level or rises gets the farthest depth, which also caps one that is
    // nearly level.
    const float depth = sight.y < 0.0f ? viewpoint.position.y / -sight.y : farthest;
    const glm::vec3 point = viewpoint.position + sight * glm::clamp(depth, 0.0f, farthest);
    return {point.x, point.z};
}

/// The area moves by whole texels and grows by steps, or shadows would shimmer as the camera follows the player.
glm::vec4 AreaInView(const Viewpoint& viewpoint) {
    glm::vec2 low = FloorUnder(viewpoint, {0.0f, 0.0f});
    glm::vec2 high = low;
    for (const glm::vec2& corner : {glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f)}) {
        low = glm::min(low, FloorUnder(viewpoint, corner));
        high = glm::max(high, FloorUnder(viewpoint, corner));
    }
    // A span of 21 with both margins is 25 and grows to 28. The result holds the low corner and
    // one over the size, as ShadowPoint expects.
    const glm::vec2 size = glm::ceil((high - low + 2.0f * kMargin) / kSizeStep) * kSizeStep;
    const glm::vec2 texel = size / static_cast<float>(kMapSize);
    return {glm::floor((low - kMargin) / texel) * texel, 1.0f / size};
}

}  // namespace

// Height shifts a point by the slant, so everything along one ray of light gets the same map
// position; the third value keeps the height.
const char* const ShadowMap::kVertexFunctions = R"(
uniform vec4 shadowArea;
uniform vec2 shadowSlant;

vec3 ShadowPoint(vec3 world) {
    return vec3((world.xz + shadowSlant * world.y - shadowArea.xy) * shadowArea.zw, world.y);
}
)";

// Cover starts at a height of 0.06 and is full from about 0.14. In ShadowAt, points near the floor
// take the cover as it is. Higher ones need a caster more than 0.1 above them, so a top does not
// shade itself: at height 1, a full caster at 1.2 gives 0.16 and one at 2 gives 1.
const char* const ShadowMap::kFragmentFunctions = R"(
uniform sampler2D shadowMap;
const float kHighest = 6.0;

vec4 Cover(float height) {
    return vec4(clamp((height - 0.06) * 12.0, 0.0, 1.0), height / kHighest, 0.0, 0.0);
}

float ShadowAt(vec3 point) {
    vec2 casters = texture(shadowMap, point.xy).rg;
    float onFloor = casters.r * clamp((0.16 - point.z) * 12.0, 0.0, 1.0);
    float aloft = clamp((casters.g * kHighest - point.z - 0.1) * 1.6, 0.0, 1.0) * casters.r;
    return max(onFloor, aloft);
}
)";

ShadowMap::ShadowMap()
    : flatten(std::string(MeshStore::kShaderInputs) + kVertexFunctions + kFlattenVertex,
              std::string(kFragmentFunctions) + kFlattenFragment),
      blot(std::string(kVertexFunctions) + kBlotVertex, std::string(kFragmentFunctions) + kBlotFragment),
      blur(kBlurVertex, kBlurFragment),
      sharp(glm::ivec2(kMapSize)),
      soft(glm::ivec2(kMapSize)) {
    blotLayout.Attach(blotVertices, sizeof(BlotVertex),
                      {{0, 2, offsetof(BlotVertex, onFloor)}, {1, 3, offsetof(BlotVertex, corner)}});
}

void ShadowMap::Update(const DrawList& list, MeshStore& meshes) {
    area = AreaInView(list.viewpoint);
    if (list.casters.empty() && list.blots.empty()) {
        // Even with nothing to cast, soft must be cleared: Apply binds it regardless and would
        // show the last shadows.
        soft.Bind();
        gl::Clear(glm::vec4(0.0f));
        return;
    }

    sharp.Bind();
    gl::Clear(glm::vec4(0.0f));
    gl::SetState({.blend = gl::Blend::Highest, .cullBackFaces = true});
    flatten.Use();
    Apply(flatten);
    meshes.Draw(list.casters, MeshForm::Coarse);
    DrawBlots(list.blots);

    soft.Bind();
    gl::SetState({});
    blur.Use();
    blur.Set("texel", 1.0f / kMapSize);
    // Apply has left soft bound as the texture; without this the blur would read the map that it
    // is drawing into.
    sharp.GetTexture().Bind();
    noVertices.Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void ShadowMap::DrawBlots(std::span<const ShadowBlot> blots) const {
    static const std::array<glm::vec2, 6> kCorners{{{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}};
    std::vector<BlotVertex> vertices;
    vertices.reserve(blots.size() * kCorners.size());
    // The two axes are half lengths, as corners run from -1 to 1. The fragment shader keeps only
    // the disc within them, so the quad shows as an ellipse.
    for (const auto& [center, across, along, height] : blots) {
        for (const glm::vec2& corner : kCorners) {
            vertices.push_back({center + across * corner.x + along * corner.y, corner, height});
        }
    }
    gl::SetState({.blend = gl::Blend::Highest});
    blot.Use();
    Apply(blot);
    blotLayout.Bind();
    blotVertices.Upload(vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void ShadowMap::Apply(const gl::Shader& shader) const {
    shader.Set("shadowArea", area);
    shader.Set("shadowSlant", DrawList::ShadowSlant());
    soft.GetTexture().Bind();
}

}  // namespace sh
