/*
 * Draws lit models from one pair of shader sources built in three variants, and outlines with a
 * shader of their own. Prepare sets what stays the same for a whole picture and must come before
 * the three Draw methods. DrawSolids and DrawTranslucents share DrawLit, which cuts a list into
 * runs that want the same shader and passes each to the MeshStore. Solids come first, as they
 * write the depth that outlines and translucent models are tested against.
 */
#include "engine/render/passes/model_pass.h"

#include <algorithm>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/passes/mesh_store.h"
#include "engine/render/passes/shadow_map.h"

namespace sh {
namespace {

// Light is worked out for each vertex, which suits rounded toys and spares a software rasteriser. It is tuned so that
// a sunlit face that looks up shows its authored colour.
constexpr const char* kLitVertex = R"(
uniform mat4 viewProjection;
uniform vec3 eye;
uniform float fromEye;
uniform float floorDimming;
out vec4 litColor;
#ifdef SHADOWS
out vec4 shadowPointAndDepth;
#endif
#ifdef EFFECTS
out vec3 effect;  // How far past the fill, where along the stripes, and whether there are any.
#endif

// The key light stands lower than the sun that casts the shadows, so that what faces the camera is bright.
const vec3 kToKey = vec3(-0.46, 0.74, -0.49);
const vec3 kKey = vec3(0.27, 0.23, 0.13);
const vec3 kSky = vec3(0.715, 0.745, 0.82);
const vec3 kBounce = vec3(0.66, 0.61, 0.67);
const float kGloss = 0.12;
const float kRicherInShade = 0.9;
const float kDimmedUpTo = 1.1;

vec3 Albedo() {
    float slot = surface.x * 255.0;
    vec3 tint = slot < 0.5 ? vec3(1.0) : slot < 1.5 ? tint1 : slot < 2.5 ? tint2 : tint3;
    return color.rgb * tint * instanceColor.rgb;
}

void main() {
    vec3 world = ToWorld(vec4(position, 1.0));
    vec3 facing = WorldNormal();
    vec3 toEye = normalize(eye - world);
    float glow = surface.y;

    float sun = clamp(dot(facing, kToKey) * 0.75 + 0.25, 0.0, 1.0);
    vec3 light = mix(kBounce, kSky, facing.y * 0.5 + 0.5) + kKey * sun + fromEye * max(dot(facing, toEye), 0.0);
    float low = clamp(1.0 - world.y / kDimmedUpTo, 0.0, 1.0) * (1.0 - max(facing.y, 0.0));
    light *= 1.0 - floorDimming * low;

    // Only slopes shine: a highlight on the floor would slide about with the camera.
    float shine = max(dot(facing, normalize(kToKey + toEye)), 0.0);
    shine *= shine;
    shine *= shine;
    shine *= shine * min(4.0 * (1.0 - facing.y), 1.0);

    // Shade deepens a colour instead of greying it.
    vec3 albedo = Albedo();
    vec3 hue = albedo / max(max(albedo.r, albedo.g), max(albedo.b, 0.01));
    light *= mix(vec3(1.0), hue, max(1.0 - light.g, 0.0) * kRicherInShade);
    litColor = vec4(min(mix(albedo * light + kGloss * shine, albedo, glow), 1.0), 1.0) * instanceColor.a;
#ifdef SHADOWS
    shadowPointAndDepth = vec4(ShadowPoint(world), (0.35 + 0.65 * max(facing.y, 0.0)) * (1.0 - glow));
#endif
#ifdef EFFECTS
    float kind = surface.z * 255.0;
    bool fills = abs(kind - 1.0) < 0.5;
    float value = valueAndOffset.x;
    effect = vec3(fills && value < 1.0 ? coordinate - value + 1e-4 : -1.0, coordinate + valueAndOffset.y, step(1.5, kind));
#endif
    gl_Position = viewProjection * vec4(world, 1.0);
})";

constexpr const char* kLitFragment = R"(
in vec4 litColor;
#ifdef SHADOWS
in vec4 shadowPointAndDepth;
#endif
#ifdef EFFECTS
in vec3 effect;
#endif
out vec4 result;

const vec3 kLostInShadow = vec3(0.22, 0.26, 0.19);
const float kStripeDimming = 0.2;

void main() {
    result = litColor;
#ifdef SHADOWS
    result.rgb *= 1.0 - kLostInShadow * (ShadowAt(shadowPointAndDepth.xyz) * shadowPointAndDepth.w);
#endif
#ifdef EFFECTS
    float wave = abs(fract(effect.y + 0.25) - 0.5);
    float stripe = clamp((0.25 - wave) / max(fwidth(effect.y), 1e-4) + 0.5, 0.0, 1.0);
    result.rgb *= 1.0 - kStripeDimming * stripe * effect.z;
    if (effect.x > 0.0) discard;
#endif
})";

// Needs a welded mesh, since corners with split normals would move apart. Zero width leaves the
// plain silhouette. Otherwise a vertex that ends up below 0.05 is pushed sideways a second time
// and lifted: at height 0.04, with normal (0.6, -0.8, 0) and width 0.1, it falls to -0.04, then
// ends at 0.05 and 0.12 outward.
constexpr const char* kOutlineVertex = R"(
uniform mat4 viewProjection;
uniform float width;
out vec4 ink;

const float kAboveFloor = 0.05;

void main() {
    vec3 outward = WorldNormal();
    vec3 world = ToWorld(vec4(position, 1.0)) + outward * width;
    if (width > 0.0 && world.y < kAboveFloor) {
        // What would sink into the floor spreads over it.
        world += vec3(outward.x, 0.0, outward.z) * width;
        world.y = kAboveFloor;
    }
    ink = vec4(instanceColor.rgb, 1.0);
    gl_Position = viewProjection * vec4(world, 1.0);
})";

constexpr const char* kOutlineFragment = R"(
in vec4 ink;
out vec4 result;

void main() {
    result = ink;
})";

constexpr float kLightFromEye = 0.09f;
constexpr float kPortraitLightFromEye = 0.19f;
constexpr float kFloorDimming = 0.14f;
constexpr float kNarrowestShaded = 1.25f;

// The defines come first in both stages so that their outputs and inputs agree, and the shared
// functions come before the code that calls them. Without SHADOWS they are declared but not
// called.
gl::Shader LitShader(const std::string& defines) {
    return {defines + MeshStore::kShaderInputs + ShadowMap::kVertexFunctions + kLitVertex,
            defines + ShadowMap::kFragmentFunctions + kLitFragment};
}

}  // namespace

ModelPass::ModelPass(MeshStore& meshes, const ShadowMap& shadows)
    : meshes(meshes),
      shadows(shadows),
      plain(LitShader("")),
      withShadows(LitShader("#define SHADOWS\n")),
      withEffects(LitShader("#define SHADOWS\n#define EFFECTS\n")),
      outline(std::string(MeshStore::kShaderInputs) + kOutlineVertex, kOutlineFragment) {}

void ModelPass::Prepare(const DrawList& list, bool onFloor) const {
    // Uniforms belong to a program and stay until set again, so all four need this picture's
    // values before they draw.
    for (const gl::Shader* shader : {&plain, &withShadows, &withEffects, &outline}) {
        shader->Use();
        shader->Set("viewProjection", list.viewpoint.ViewProjection());
        shader->Set("eye", list.viewpoint.position);
        shader->Set("fromEye", onFloor ? kLightFromEye : kPortraitLightFromEye);
        shader->Set("floorDimming", onFloor ? kFloorDimming : 0.0f);
    }
}

// Reorders the list: models for the plain shader go first, and a stable partition keeps the
// grouping by mesh within both parts.
void ModelPass::DrawSolids(DrawList& list) const {
    // Each change of shader costs as much as a small model does.
    std::ranges::stable_partition(list.solids,
                                  [this](const PlacedMesh& placed) { return &ShaderFor(*placed.mesh) == &plain; });
    gl::SetState({.depth = gl::Depth::TestAndWrite, .cullBackFaces = true});
    DrawLit(list.solids);
}

void ModelPass::DrawTranslucents(const DrawList& list) const {
    // Depth is tested but not written, so the far-to-near order set by the painter has to survive.
    // DrawLit keeps it, even at the cost of more shader changes.
    gl::SetState({.blend = gl::Blend::Over, .depth = gl::Depth::Test, .cullBackFaces = true});
    DrawLit(list.translucents);
}

void ModelPass::DrawOutlines(const DrawList& list) const {
    if (list.outlines.empty()) return;
    outline.Use();

    // Mark the silhouettes, then draw blown-up copies everywhere but there.
    gl::SetState({.cullBackFaces = true});
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    outline.Set("width", 0.0f);
    // All silhouettes are marked before the first outline is drawn, so no outline runs across
    // another outlined model.
    for (const OutlinedMesh& outlined : list.outlines) meshes.Draw({&outlined.placed, 1}, MeshForm::Welded);

    gl::SetState({.depth = gl::Depth::Test});
    glEnable(GL_STENCIL_TEST);
    // Only unmarked pixels pass. With reference 0 a replace writes 0 over 0, so overlapping
    // outlines do not shut each other out.
    glStencilFunc(GL_EQUAL, 0, 1);
    for (const OutlinedMesh& outlined : list.outlines) {
        outline.Set("width", outlined.width);
        meshes.Draw({&outlined.placed, 1}, MeshForm::Welded);
    }
}

const gl::Shader& ModelPass::ShaderFor(const Mesh& mesh) const {
    if (mesh.hasEffects) return withEffects;
    // People, items and money have most of the triangles, and nobody misses a shadow on them.
    const glm::vec3 size = mesh.boundsMax - mesh.boundsMin;
    // Neither height nor the scale of a placement counts: a mesh 1 wide and deep but 3 tall is
    // drawn plain, one 1.25 wide gets shadows.
    return std::max(size.x, size.z) < kNarrowestShaded ? plain : withShadows;
}

void ModelPass::DrawLit(std::span<const PlacedMesh> placed) const {
    while (!placed.empty()) {
        const gl::Shader& shader = ShaderFor(*placed.front().mesh);
        // The first mesh matches its own shader, so a run holds at least one and the loop ends.
        const auto end =
            std::ranges::find_if(placed, [&](const PlacedMesh& next) { return &ShaderFor(*next.mesh) != &shader; });
        shader.Use();
        shadows.Apply(shader);
        meshes.Draw({placed.begin(), end}, MeshForm::Full);
        placed = {end, placed.end()};
    }
}

}  // namespace sh
