/*
 * Sorts what one viewpoint sees into lists for drawing, and leaves out what is out of view or too
 * faint. Each mesh is boxed in world space and tested twice, once for itself and once for its
 * shadow, so that it can land in a visible list, a shadow list or both. Sprites and ribbons become
 * premultiplied triangles in one shared list. `Coverage` reads the finished lists, so it belongs
 * after the last addition.
 */
#include "engine/render/draw_list.h"

#include "engine/render/passes/sprite_atlas.h"

namespace sh {
namespace {

constexpr float kLeastAlpha = 0.004f;
constexpr float kLeastCasterAlpha = 0.5f;
constexpr float kLeastCasterHeight = 0.09f;  // Floors, rugs and pads stay below this.
// Serves both as the least determinant of a mesh's matrix and as a floor that keeps `BlotOf` from
// dividing by zero.
constexpr float kLeastVolume = 1e-9f;
constexpr float kLargestBlotted = 1.05f;
constexpr float kCoverageMargin = 0.01f;

struct Box {
    glm::vec3 center;
    glm::vec3 halfSize;
};

glm::u8vec4 Pack(const glm::vec4& color) {
    // The cast truncates, so the added half rounds to the nearest: 0.5 becomes 128. Clamping first
    // keeps the result within a byte.
    return glm::u8vec4(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
}

glm::u8vec4 Premultiply(const glm::vec4& color, float glow) {
    // Less alpha hides less of what is behind, while the colour is added in full. Half-transparent
    // (1, 0.5, 0) packs to (128, 64, 0, 128) without glow and to (128, 64, 0, 0) with a glow of 1.
    return Pack({glm::vec3(color) * color.a, color.a * (1.0f - glow)});
}

template <class Bounded>
Box WorldBounds(const Bounded& mesh, const glm::mat4& toWorld) {
    const glm::vec3 half = (mesh.boundsMax - mesh.boundsMin) / 2.0f;
    // Absolute columns make the box enclose the mesh after any rotation. A half size of (2, 1,
    // 0.5) turned 45 degrees about y gets an x of 0.71 * 2 + 0.71 * 0.5, about 1.77.
    return {toWorld * glm::vec4(mesh.boundsMin + half, 1.0f),
            glm::abs(toWorld[0]) * half.x + glm::abs(toWorld[1]) * half.y + glm::abs(toWorld[2]) * half.z};
}

// Keeps the mesh's address, so the mesh must outlive the list. The range starts as the whole mesh.
PlacedMesh Place(const Mesh& mesh, const glm::mat4& toWorld, const Finish& finish, const Box& bounds,
                 const Viewpoint& viewpoint) {
    // glm stores columns, so the columns of the transpose are the rows. The fourth is not stored,
    // being (0, 0, 0, 1) for an affine matrix.
    const glm::mat4 rows = glm::transpose(toWorld);
    return {.mesh = &mesh,
            .range = {0, static_cast<std::uint32_t>(mesh.indices.size())},
            .instance = {.rows = {rows[0], rows[1], rows[2]},
                         .color = Pack(finish.color),
                         .tints = {Pack(finish.tints[0]), Pack(finish.tints[1]), Pack(finish.tints[2])},
                         .value = finish.value,
                         .offset = finish.offset},
            .mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f,
            .top = bounds.center.y + bounds.halfSize.y,
            .depth = glm::distance(bounds.center, viewpoint.position)};
}

/// Limbs, food and money are most of the casters, and their blurred shadows have no shape to speak of.
bool CastsABlot(const Mesh& mesh) {
    // The sizes are the mesh's own, before its matrix scales them, and all three must be under the
    // limit.
    return !mesh.hasEffects && glm::all(glm::lessThan(mesh.boundsMax - mesh.boundsMin, glm::vec3(kLargestBlotted)));
}

/// The shadow of the egg that fills the mesh's bounds.
ShadowBlot BlotOf(const Mesh& mesh, const glm::mat4& toWorld, const Box& bounds) {
    // Slides a point down the slant to the floor: a height of 2 moves it by (0.84, -0.12).
    const auto onFloor = [](glm::vec3 v) { return glm::vec2(v.x, v.z) + DrawList::ShadowSlant() * v.y; };
    glm::mat2 spread(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec2 reach = onFloor(toWorld[axis]) * ((mesh.boundsMax[axis] - mesh.boundsMin[axis]) / 2.0f);
        spread += glm::outerProduct(reach, reach);
    }
    // Any two directions that give the same spread as those three trace the same oval.
    const glm::vec2 across = spread[0] / std::sqrt(std::max(spread[0].x, kLeastVolume));
    // With `across`, this is the Cholesky factor of the spread. A spread with columns (4, 2) and
    // (2, 5) gives across (2, 1) and along (0, 2). The inner maximum catches a difference that
    // rounding has pushed below zero.
    const glm::vec2 along(0.0f, std::sqrt(std::max(spread[1].y - across.y * across.y, 0.0f)));
    return {onFloor(bounds.center), across, along, bounds.center.y + bounds.halfSize.y};
}

bool HasSubstance(const Mesh& mesh, const glm::mat4& toWorld) {
    // A matrix that flattens the mesh has a determinant near zero. The absolute value lets
    // mirrored meshes through.
    return !mesh.indices.empty() && std::abs(glm::determinant(glm::mat3(toWorld))) > kLeastVolume;
}

}  // namespace

glm::vec2 DrawList::ShadowSlant() {
    return {0.42f, -0.06f};
}

DrawList::DrawList(const Viewpoint& viewpoint) : viewpoint(viewpoint), frustum(viewpoint) {}

void DrawList::AddMesh(const Mesh& mesh, const glm::mat4& toWorld, const Finish& finish) {
    const Box bounds = WorldBounds(mesh, toWorld);
    const bool seen = finish.color.a > kLeastAlpha && frustum.Touches(bounds.center, bounds.halfSize);
    // Decided apart from `seen`, because a mesh outside the view can still throw its shadow into
    // it.
    const bool casts =
        finish.castsShadow && finish.color.a > kLeastCasterAlpha && ShadowInView(bounds.center, bounds.halfSize);
    if (!(seen || casts) || !HasSubstance(mesh, toWorld)) return;

    const PlacedMesh placed = Place(mesh, toWorld, finish, bounds, viewpoint);
    // `placed` is passed by value, so narrowing its range there leaves the caster below with the
    // whole mesh.
    if (seen) AddPatchesInView(placed, toWorld, finish.color.a < 1.0f ? translucents : solids);
    if (casts && CastsABlot(mesh)) {
        blots.push_back(BlotOf(mesh, toWorld, bounds));
    } else if (casts) {
        casters.push_back(placed);
    }
}

void DrawList::AddPatchesInView(PlacedMesh placed, const glm::mat4& toWorld, std::vector<PlacedMesh>& list) const {
    if (placed.mesh->patches.empty()) return list.push_back(placed);
    bool follows = false;
    for (const MeshPatch& patch : placed.mesh->patches) {
        const Box bounds = WorldBounds(patch, toWorld);
        const bool seen = frustum.Touches(bounds.center, bounds.halfSize);
        if (seen && follows) {
            // Joins neighbouring patches into one entry, which relies on their indices following
            // each other without a gap. For patches of 30, 60, 30 and 90 indices with only the
            // third out of view, the list gets one entry of 90 and another of 90.
            list.back().range.count += patch.range.count;
        } else if (seen) {
            placed.range = patch.range;
            list.push_back(placed);
        }
        follows = seen;
    }
}

void DrawList::AddOutline(const Mesh& mesh, const glm::mat4& toWorld, const glm::vec4& color, float width) {
    const Box bounds = WorldBounds(mesh, toWorld);
    // The box grows by the width, since the rim can be in view when the mesh is not.
    if (!frustum.Touches(bounds.center, bounds.halfSize + width) || !HasSubstance(mesh, toWorld)) return;
    outlines.push_back({Place(mesh, toWorld, {.color = color}, bounds, viewpoint), width});
}

void DrawList::AddSprite(const Sprite& sprite) {
    if (sprite.color.a < kLeastAlpha) return;
    if (!frustum.Touches(sprite.center, glm::abs(sprite.across) + glm::abs(sprite.up))) return;

    const glm::u8vec4 color = Premultiply(sprite.color, sprite.glow);
    const auto corner = [&](float x, float y) {
        return SpriteVertex{sprite.center + sprite.across * x + sprite.up * y, AtlasPoint(sprite.shape, {x, y}), color};
    };
    AddQuad({corner(-1, -1), corner(-1, 1), corner(1, -1), corner(1, 1)});
}

void DrawList::AddRibbon(std::span<const RibbonPoint> points) {
    const auto edge = [&](std::size_t index, float side) {
        const RibbonPoint& point = points[index];
        // The direction runs from the previous point to the next, or from the end point itself at
        // either end. Quads that meet at a point therefore compute the same edge and leave no
        // crack.
        const glm::vec3 along =
            points[std::min(index + 1, points.size() - 1)].position - points[index > 0 ? index - 1 : 0].position;
        const glm::vec3 sideways = glm::cross(along, point.position - viewpoint.position);
        const float length = glm::length(sideways);
        // The cross product vanishes where the ribbon runs straight at the viewpoint or its points
        // coincide; the strip then has no width there instead of a division by zero.
        const glm::vec3 reach = length > 0.0f ? sideways * (point.width / 2.0f / length) : glm::vec3(0.0f);
        return SpriteVertex{point.position + reach * side, AtlasPoint(SpriteShape::Square, {0.0f, side}),
                            Premultiply(point.color, 0.0f)};
    };
    // Fewer than two points add nothing.
    for (std::size_t i = 1; i < points.size(); ++i) AddQuad({edge(i - 1, -1), edge(i - 1, 1), edge(i, -1), edge(i, 1)});
}

PictureShare DrawList::Coverage() const {
    // A rim reaches past the mesh bounds that are measured below, so any outline gives the default
    // share.
    if (!outlines.empty()) return {};
    // Starts inside out, so that the first point sets both ends. With nothing to include it is
    // returned that way, low above high.
    PictureShare share{glm::vec2(1.0f), glm::vec2(0.0f)};
    const auto include = [&](glm::vec3 point) {
        const glm::vec3 seen = viewpoint.WorldToPicture(point);
        // A point level with or behind the viewpoint has no usable place in the picture. The share
        // falls back to the default, and later points can only widen it.
        if (seen.z <= 0.0f) share = {};
        share.low = glm::max(glm::min(share.low, glm::vec2(seen) - kCoverageMargin), 0.0f);
        share.high = glm::min(glm::max(share.high, glm::vec2(seen) + kCoverageMargin), 1.0f);
    };
    for (const auto* meshes : {&solids, &translucents}) {
        for (const PlacedMesh& placed : *meshes) {
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose the low or high bound on each axis: 5 takes
                // high x, low y and high z.
                const glm::bvec3 side(corner & 1, corner & 2, corner & 4);
                include(placed.instance.ToWorld(glm::mix(placed.mesh->boundsMin, placed.mesh->boundsMax, side)));
            }
        }
    }
    for (const SpriteVertex& vertex : spriteTriangles) include(vertex.position);
    return share;
}

bool DrawList::ShadowInView(glm::vec3 center, glm::vec3 halfSize) const {
    const float top = center.y + halfSize.y;
    if (top < kLeastCasterHeight) return false;

    // The box that holds the caster and the whole of its shadow.
    const glm::vec3 halfCast = glm::vec3(ShadowSlant().x, 0.0f, ShadowSlant().y) * (top / 2.0f);
    // The box now stands on the floor at y = 0 and reaches the caster's top. For a top of 2 it
    // moves by (0.42, 0, -0.06) and grows by as much, so it covers the caster and a shadow 0.84
    // away in x.
    center.y = halfSize.y = top / 2.0f;
    return frustum.Touches(center + halfCast, halfSize + glm::abs(halfCast));
}

void DrawList::AddQuad(const std::array<SpriteVertex, 4>& corners) {
    // Both triangles share the diagonal between corners 1 and 2, so callers must give the corners
    // in the order low-low, low-high, high-low, high-high.
    spriteTriangles.insert(spriteTriangles.end(),
                           {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]});
}

}  // namespace sh
