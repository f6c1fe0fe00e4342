#include "engine/render/draw_list.h"

#include "engine/render/passes/sprite_atlas.h"

namespace sh {
namespace {

constexpr float kLeastAlpha = 0.004f;
constexpr float kLeastCasterAlpha = 0.5f;
constexpr float kLeastCasterHeight = 0.09f;  // Floors, rugs and pads stay below this.
constexpr float kLeastVolume = 1e-9f;
constexpr float kLargestBlotted = 1.05f;
constexpr float kCoverageMargin = 0.01f;
constexpr float kCoverClearance = 1e-3f;
constexpr std::size_t kMostUncoveredPieces = 64;

struct Box {
    glm::vec3 center;
    glm::vec3 halfSize;
};

glm::u8vec4 Pack(const glm::vec4& color) {
    return glm::u8vec4(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
}

glm::u8vec4 Premultiply(const glm::vec4& color, float glow) {
    return Pack({glm::vec3(color) * color.a, color.a * (1.0f - glow)});
}

template <class Bounded>
Box WorldBounds(const Bounded& mesh, const glm::mat4& toWorld) {
    const glm::vec3 half = (mesh.boundsMax - mesh.boundsMin) / 2.0f;
    return {toWorld * glm::vec4(mesh.boundsMin + half, 1.0f),
            glm::abs(toWorld[0]) * half.x + glm::abs(toWorld[1]) * half.y + glm::abs(toWorld[2]) * half.z};
}

PlacedMesh Place(const Mesh& mesh, const glm::mat4& toWorld, const Finish& finish, const Box& bounds,
                 const Viewpoint& viewpoint) {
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
    return !mesh.hasEffects && glm::all(glm::lessThan(mesh.boundsMax - mesh.boundsMin, glm::vec3(kLargestBlotted)));
}

/// The shadow of the egg that fills the mesh's bounds.
ShadowBlot BlotOf(const Mesh& mesh, const glm::mat4& toWorld, const Box& bounds) {
    const auto onFloor = [](glm::vec3 v) { return glm::vec2(v.x, v.z) + DrawList::ShadowSlant() * v.y; };
    glm::mat2 spread(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec2 reach = onFloor(toWorld[axis]) * ((mesh.boundsMax[axis] - mesh.boundsMin[axis]) / 2.0f);
        spread += glm::outerProduct(reach, reach);
    }
    // Any two directions that give the same spread as those three trace the same oval.
    const glm::vec2 across = spread[0] / std::sqrt(std::max(spread[0].x, kLeastVolume));
    const glm::vec2 along(0.0f, std::sqrt(std::max(spread[1].y - across.y * across.y, 0.0f)));
    return {onFloor(bounds.center), across, along, bounds.center.y + bounds.halfSize.y};
}

/// Whether a transform keeps a mesh level, the right way up, and lined up with the x and z axes.
bool KeepsLevel(const glm::mat4& toWorld) {
    const auto alongFloor = [](const glm::vec4& axis) { return axis.y == 0.0f && (axis.x == 0.0f || axis.z == 0.0f); };
    return alongFloor(toWorld[0]) && alongFloor(toWorld[2]) && toWorld[1].x == 0.0f && toWorld[1].z == 0.0f &&
           toWorld[1].y > 0.0f;
}

glm::mat4 MatrixOf(const Instance& instance) {
    return glm::transpose(glm::mat4(instance.rows[0], instance.rows[1], instance.rows[2], glm::vec4(0, 0, 0, 1)));
}

/// Adds what is left of rectangle `area` (low x, low z, high x, high z) once `cover` is taken away.
void AddUncovered(glm::vec4 area, glm::vec4 cover, std::vector<glm::vec4>& pieces) {
    if (cover.x >= area.z || cover.z <= area.x || cover.y >= area.w || cover.w <= area.y) {
        pieces.push_back(area);
        return;
    }
    if (area.y < cover.y) pieces.emplace_back(area.x, area.y, area.z, cover.y);
    if (area.w > cover.w) pieces.emplace_back(area.x, cover.w, area.z, area.w);
    const float low = std::max(area.y, cover.y);
    const float high = std::min(area.w, cover.w);
    if (area.x < cover.x) pieces.emplace_back(area.x, low, cover.x, high);
    if (area.z > cover.z) pieces.emplace_back(cover.z, low, area.z, high);
}

bool HasSubstance(const Mesh& mesh, const glm::mat4& toWorld) {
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
    const bool casts =
        finish.castsShadow && finish.color.a > kLeastCasterAlpha && ShadowInView(bounds.center, bounds.halfSize);
    if (!(seen || casts) || !HasSubstance(mesh, toWorld)) return;

    const PlacedMesh placed = Place(mesh, toWorld, finish, bounds, viewpoint);
    if (seen) AddPatchesInView(placed, toWorld, finish.color.a < 1.0f ? translucents : solids);
    if (seen && finish.color.a >= 1.0f && mesh.coversBounds && KeepsLevel(toWorld)) {
        const glm::vec3 low = bounds.center - bounds.halfSize;
        const glm::vec3 high = bounds.center + bounds.halfSize;
        covers.push_back({{low.x, low.z}, {high.x, high.z}, bounds.center.y});
    }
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
        const glm::vec3 along =
            points[std::min(index + 1, points.size() - 1)].position - points[index > 0 ? index - 1 : 0].position;
        const glm::vec3 sideways = glm::cross(along, point.position - viewpoint.position);
        const float length = glm::length(sideways);
        const glm::vec3 reach = length > 0.0f ? sideways * (point.width / 2.0f / length) : glm::vec3(0.0f);
        return SpriteVertex{point.position + reach * side, AtlasPoint(SpriteShape::Square, {0.0f, side}),
                            Premultiply(point.color, 0.0f)};
    };
    for (std::size_t i = 1; i < points.size(); ++i) AddQuad({edge(i - 1, -1), edge(i - 1, 1), edge(i, -1), edge(i, 1)});
}

PictureShare DrawList::Coverage() const {
    if (!outlines.empty()) return {};
    PictureShare share{glm::vec2(1.0f), glm::vec2(0.0f)};
    const auto include = [&](glm::vec3 point) {
        const glm::vec3 seen = viewpoint.WorldToPicture(point);
        if (seen.z <= 0.0f) share = {};
        share.low = glm::max(glm::min(share.low, glm::vec2(seen) - kCoverageMargin), 0.0f);
        share.high = glm::min(glm::max(share.high, glm::vec2(seen) + kCoverageMargin), 1.0f);
    };
    for (const auto* meshes : {&solids, &translucents}) {
        for (const PlacedMesh& placed : *meshes) {
            for (int corner = 0; corner < 8; ++corner) {
                const glm::bvec3 side(corner & 1, corner & 2, corner & 4);
                include(placed.instance.ToWorld(glm::mix(placed.mesh->boundsMin, placed.mesh->boundsMax, side)));
            }
        }
    }
    for (const SpriteVertex& vertex : spriteTriangles) include(vertex.position);
    return share;
}

void DrawList::LeaveOutHidden() {
    if (covers.empty()) return;
    for (auto* meshes : {&solids, &translucents}) {
        std::vector<PlacedMesh> kept;
        kept.reserve(meshes->size());
        for (const PlacedMesh& placed : *meshes) KeepUnhidden(placed, kept);
        *meshes = std::move(kept);
    }
}

void DrawList::KeepUnhidden(const PlacedMesh& placed, std::vector<PlacedMesh>& kept) {
    const glm::mat4 toWorld = MatrixOf(placed.instance);
    const auto hidden = [&](const auto& bounded) {
        const Box bounds = WorldBounds(bounded, toWorld);
        return IsHidden(bounds.center - bounds.halfSize, bounds.center + bounds.halfSize);
    };
    if (placed.mesh->patches.empty()) {
        if (!hidden(*placed.mesh)) kept.push_back(placed);
        return;
    }
    const std::uint32_t end = placed.range.first + placed.range.count;
    bool follows = false;
    for (const MeshPatch& patch : placed.mesh->patches) {
        if (patch.range.first < placed.range.first || patch.range.first + patch.range.count > end) continue;
        const bool shown = !hidden(patch);
        if (shown && follows) {
            kept.back().range.count += patch.range.count;
        } else if (shown) {
            kept.push_back(placed);
            kept.back().range = patch.range;
        }
        follows = shown;
    }
}

// A point below a cover is hidden when the line of sight to it passes through the cover. That line meets the cover's
// height at most `slip` away from the point, across the floor, so the covers must reach that much further.
bool DrawList::IsHidden(glm::vec3 low, glm::vec3 high) {
    const glm::vec3 eye = viewpoint.position;
    above.clear();
    float highest = high.y;
    for (const Cover& cover : covers) {
        if (cover.height <= high.y + kCoverClearance || cover.height >= eye.y) continue;
        above.push_back(cover);
        highest = std::max(highest, cover.height);
    }
    if (above.empty()) return false;

    const glm::vec2 farthest = glm::max(glm::abs(glm::vec2(low.x, low.z) - glm::vec2(eye.x, eye.z)),
                                        glm::abs(glm::vec2(high.x, high.z) - glm::vec2(eye.x, eye.z)));
    const float slip = glm::length(farthest) * (highest - low.y) / (eye.y - highest) + kCoverClearance;
    uncovered.assign(1, {low.x - slip, low.z - slip, high.x + slip, high.z + slip});
    for (const Cover& cover : above) {
        stillUncovered.clear();
        for (const glm::vec4& area : uncovered) {
            AddUncovered(area, {cover.low, cover.high}, stillUncovered);
        }
        std::swap(uncovered, stillUncovered);
        if (uncovered.empty()) return true;
        if (uncovered.size() > kMostUncoveredPieces) return false;
    }
    return false;
}

bool DrawList::ShadowInView(glm::vec3 center, glm::vec3 halfSize) const {
    const float top = center.y + halfSize.y;
    if (top < kLeastCasterHeight) return false;

    // The box that holds the caster and the whole of its shadow.
    const glm::vec3 halfCast = glm::vec3(ShadowSlant().x, 0.0f, ShadowSlant().y) * (top / 2.0f);
    center.y = halfSize.y = top / 2.0f;
    return frustum.Touches(center + halfCast, halfSize + glm::abs(halfCast));
}

void DrawList::AddQuad(const std::array<SpriteVertex, 4>& corners) {
    spriteTriangles.insert(spriteTriangles.end(),
                           {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]});
}

}  // namespace sh
