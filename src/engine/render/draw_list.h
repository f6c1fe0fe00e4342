#pragma once

#include <array>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/mesh/mesh.h"
#include "engine/render/sprite_shape.h"
#include "engine/render/viewpoint.h"

namespace sh {

/// How one copy of a mesh differs from the others.
struct Finish {
    glm::vec4 color{1.0f};
    std::array<glm::vec4, kTintSlots> tints{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    float value = 1.0f;
    float offset = 0.0f;
    bool castsShadow = true;
};

/// One copy of a mesh, as the shaders read it.
struct Instance {
    std::array<glm::vec4, 3> rows;  ///< Of the model-to-world matrix.
    glm::u8vec4 color;
    std::array<glm::u8vec4, kTintSlots> tints;
    float value;
    float offset;

    glm::vec3 ToWorld(glm::vec3 point) const { return glm::vec4(point, 1.0f) * glm::mat3x4(rows[0], rows[1], rows[2]); }
};

struct PlacedMesh {
    const Mesh* mesh;
    IndexRange range;  ///< The part of the full mesh that is in view.
    Instance instance;
    bool mirrored;  ///< A negative scale turns the triangles round.
    float top;      ///< The world height of its highest point.
    float depth;    ///< Of its middle, from the viewpoint.
};

/// The shadow of something small: an oval on the floor (x, z) that reaches to `center` ± `across` and ± `along`.
struct ShadowBlot {
    glm::vec2 center;
    glm::vec2 across;
    glm::vec2 along;
    float height;  ///< Of the caster's top.
};

struct OutlinedMesh {
    PlacedMesh placed;
    float width;
};

/// A flat picture. Its corners are at `center` ± `across` ± `up`.
struct Sprite {
    SpriteShape shape = SpriteShape::Puff;
    glm::vec3 center{0.0f};
    glm::vec3 across{0.0f};
    glm::vec3 up{0.0f};
    glm::vec4 color{1.0f};
    float glow = 0.0f;  ///< 0 covers what is behind it, 1 only adds light to it.
};

struct RibbonPoint {
    glm::vec3 position{0.0f};
    float width = 0.0f;
    glm::vec4 color{1.0f};
};

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 color;  ///< Premultiplied.
};

/// All that one viewpoint sees in one frame. Components add to it; the `ScenePainter` draws it. It needs no window.
class DrawList {
public:
    /// How far a shadow lies from its caster for each unit of height, in x and z.
    static glm::vec2 ShadowSlant();

    explicit DrawList(const Viewpoint& viewpoint);

    void AddMesh(const Mesh& mesh, const glm::mat4& toWorld, const Finish& finish);

    /// A rim of `width` round the silhouette of a mesh.
    void AddOutline(const Mesh& mesh, const glm::mat4& toWorld, const glm::vec4& color, float width);

    void AddSprite(const Sprite& sprite);

    /// A strip through the points, turned to face the viewpoint.
    void AddRibbon(std::span<const RibbonPoint> points);

    /// The part of the picture outside which nothing on the list is drawn.
    PictureShare Coverage() const;

    const Viewpoint viewpoint;
    std::vector<PlacedMesh> solids;
    std::vector<PlacedMesh> translucents;
    std::vector<PlacedMesh> casters;  ///< Those whose shadow is in view, whether or not they are.
    std::vector<ShadowBlot> blots;
    std::vector<OutlinedMesh> outlines;
    std::vector<SpriteVertex> spriteTriangles;

private:
    void AddPatchesInView(PlacedMesh placed, const glm::mat4& toWorld, std::vector<PlacedMesh>& list) const;
    bool ShadowInView(glm::vec3 center, glm::vec3 halfSize) const;
    void AddQuad(const std::array<SpriteVertex, 4>& corners);

    Frustum frustum;
};

}  // namespace sh
