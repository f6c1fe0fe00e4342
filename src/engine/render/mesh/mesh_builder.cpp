/*
 * Gathers shapes and whole models into one growing mesh, each copy moved to its place as it is
 * added. The adding methods work out colours, tint slots and effects on a piece while it is still
 * in its own space, and `Append` then transforms it and joins it on. `Finish` comes last: only
 * then are the bounds of the whole known, which the division into patches needs. It leaves an
 * empty mesh behind, ready for another model.
 */
#include "engine/render/mesh/mesh_builder.h"

#include <algorithm>
#include <map>
#include <span>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh/shapes.h"

namespace sh {
namespace {

constexpr float kStripesPerUnit = 2.0f;
constexpr float kStripesPerTurn = 8.0f;
constexpr float kMostCellsAcross = 200.0f;  ///< Beyond it they stretch, so that a mistyped span cannot fill the memory.
constexpr float kPatchSize = 5.0f;
constexpr int kFewestPatchedTriangles = 200;

glm::u8vec4 Pack(glm::vec3 color) {
    return {glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f), 255};
}

void Measure(Mesh& mesh) {
    if (mesh.vertices.empty()) return;
    mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
    for (const MeshVertex& vertex : mesh.vertices) {
        mesh.boundsMin = glm::min(mesh.boundsMin, vertex.position);
        mesh.boundsMax = glm::max(mesh.boundsMax, vertex.position);
        mesh.hasEffects |= vertex.effect != SurfaceEffect::None;
    }
}

/// Sorts the triangles of a large mesh by the square of ground that they lie over.
void DivideIntoPatches(Mesh& mesh) {
    const glm::vec3 size = mesh.boundsMax - mesh.boundsMin;
    if (std::max(size.x, size.z) < 2 * kPatchSize || mesh.TriangleCount() < kFewestPatchedTriangles) return;

    std::map<std::pair<int, int>, std::vector<std::uint32_t>> squares;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // The first corner alone picks the square, so no triangle is split or listed twice, though
        // it may reach into the next square. Taking off the minimum keeps the numbers from going
        // negative, where the cast would round toward zero and make one square too wide. A corner
        // 12 units from the edge falls in square 2.
        const glm::ivec3 square = (mesh.vertices[mesh.indices[i]].position - mesh.boundsMin) / kPatchSize;
        std::ranges::copy(std::span(mesh.indices).subspan(i, 3), std::back_inserter(squares[{square.z, square.x}]));
    }
    mesh.indices.clear();
    for (const auto& [square, indices] : squares) {
        // The bounds start inside out, so that the first vertex sets both. They are measured from
        // every corner, as triangles can reach past their square.
        MeshPatch patch{{static_cast<std::uint32_t>(mesh.indices.size()), static_cast<std::uint32_t>(indices.size())},
                        mesh.boundsMax,
                        mesh.boundsMin};
        for (const std::uint32_t index : indices) {
            patch.boundsMin = glm::min(patch.boundsMin, mesh.vertices[index].position);
            patch.boundsMax = glm::max(patch.boundsMax, mesh.vertices[index].position);
            mesh.indices.push_back(index);
        }
        mesh.patches.push_back(patch);
    }
}

/// Where a vertex lies between the two ends of its mesh, from 0 to 1.
float FractionAlong(int axis, const MeshVertex& vertex, const Mesh& mesh) {
    const float length = mesh.boundsMax[axis] - mesh.boundsMin[axis];
    return length > 0.0f ? (vertex.position[axis] - mesh.boundsMin[axis]) / length : 0.0f;
}

float EffectCoordinate(const ModelPart& part, const MeshVertex& vertex, const Mesh& shape) {
    if (part.effect == SurfaceEffect::None) return 0.0f;
    const bool fills = part.effect == SurfaceEffect::Fill;
    // `Turn` has to be dealt with before the cast, since it is no axis of a vector.
    if (part.effectAxis == EffectAxis::Turn) return vertex.coordinate * (fills ? 1.0f : kStripesPerTurn);
    const int axis = static_cast<int>(part.effectAxis);
    // Stripes are counted in the shape's own units, so a scaled copy has its stripes stretched
    // along with it.
    return fills ? FractionAlong(axis, vertex, shape) : vertex.position[axis] * kStripesPerUnit;
}

/// Shapes are made as whole sheets, so sharp corners leave vertices that are alike or that no triangle uses.
Mesh Welded(const Mesh& shape) {
    const auto close = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-4f; };
    Mesh welded;
    for (const std::uint32_t index : shape.indices) {
        const MeshVertex& vertex = shape.vertices[index];
        // Colour need not be compared, as it follows from the height, and tint, glow and effect
        // are the same over a whole shape.
        const auto twin = std::ranges::find_if(welded.vertices, [&](const MeshVertex& other) {
            return close(other.position, vertex.position) && close(other.normal, vertex.normal) &&
                   other.coordinate == vertex.coordinate;
        });
        // When there is no twin, this is the index that the vertex is about to get. It must be
        // worked out before `push_back`, which makes `twin` invalid.
        welded.indices.push_back(static_cast<std::uint32_t>(twin - welded.vertices.begin()));
        if (twin == welded.vertices.end()) welded.vertices.push_back(vertex);
    }
    return welded;
}

}  // namespace

glm::vec3 MeshBuilder::Resolve(const Paint& paint) const {
    const glm::vec3 color = paint.paletteName.empty() ? paint.color : palette(paint.paletteName);
    // Up to 1 a shade darkens; from there to 2 it goes toward white, so 1.5 is halfway.
    return paint.shade <= 1.0f ? color * paint.shade : glm::mix(color, glm::vec3(1.0f), paint.shade - 1.0f);
}

void MeshBuilder::AddShape(const ModelPart& part) {
    const glm::vec3 bottom = Resolve(part.paint);
    const glm::vec3 top = Resolve(part.topPaint.value_or(part.paint));
    Mesh shape = BuildShape(part);
    // `FractionAlong` reads these bounds in the loop below, for the fade and for a fill.
    Measure(shape);
    for (MeshVertex& vertex : shape.vertices) {
        vertex.color = Pack(glm::mix(bottom, top, FractionAlong(1, vertex, shape)));
        vertex.tint = static_cast<std::uint8_t>(part.paint.tint);
        vertex.glow = static_cast<std::uint8_t>(part.glow * 255.0f);
        vertex.effect = part.effect;
        vertex.coordinate = EffectCoordinate(part, vertex, shape);
    }
    shape = Welded(shape);
    for (const glm::mat4& placement : part.placements) Append(shape, placement);
}

void MeshBuilder::AddModel(const ModelPart& part, Mesh model, const std::array<glm::vec3, kTintSlots>& defaultTints) {
    std::array<Paint, kTintSlots> tints;
    for (size_t slot = 0; slot < tints.size(); ++slot) {
        const bool given = slot < part.tints.size();
        tints[slot].color = given ? Resolve(part.tints[slot]) : defaultTints[slot];
        // A given paint may itself name a slot, which passes the choice on to the model being
        // built. A default is baked into the colour, so its vertices lose their slot.
        tints[slot].tint = given ? part.tints[slot].tint : 0;
    }
    for (MeshVertex& vertex : model.vertices) {
        if (vertex.tint == 0) continue;
        const Paint& tint = tints[vertex.tint - 1u];
        vertex.color = Pack(glm::vec3(vertex.color) / 255.0f * tint.color);
        vertex.tint = static_cast<std::uint8_t>(tint.tint);
    }
    for (const glm::mat4& placement : part.placements) Append(model, placement);
}

void MeshBuilder::AddTiled(const Mesh& model, glm::vec3 cell, glm::vec3 span) {
    glm::ivec3 count(1);
    glm::vec3 step(0.0f), stretch(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        if (cell[axis] <= 0.0f || span[axis] <= 0.0f) continue;
        // A cell of 2 over a span of 7 gives round(3.5) = 4 copies, 1.75 apart and scaled by
        // 0.875. Their centres lie at -2.625, -0.875, 0.875 and 2.625.
        const float copies = std::clamp(std::round(span[axis] / cell[axis]), 1.0f, kMostCellsAcross);
        count[axis] = static_cast<int>(copies);
        step[axis] = span[axis] / copies;
        stretch[axis] = step[axis] / cell[axis];
    }
    for (int i = 0; i < count.x * count.y * count.z; ++i) {
        const glm::vec3 place(i % count.x, i / count.x % count.y, i / (count.x * count.y));
        const glm::vec3 offset = (place - glm::vec3(count - 1) / 2.0f) * step;
        Append(model, glm::scale(glm::translate(glm::mat4(1.0f), offset), stretch));
    }
}

Mesh MeshBuilder::Finish() {
    Measure(mesh);
    DivideIntoPatches(mesh);
    return std::exchange(mesh, {});
}

void MeshBuilder::Append(const Mesh& piece, const glm::mat4& placement) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    // The inverse transpose keeps normals square to the surface when a scale is uneven. It needs a
    // placement that flattens no axis.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (MeshVertex vertex : piece.vertices) {
        vertex.position = placement * glm::vec4(vertex.position, 1.0f);
        vertex.normal = glm::normalize(normalMatrix * vertex.normal);
        mesh.vertices.push_back(vertex);
    }
    for (const std::uint32_t index : piece.indices) mesh.indices.push_back(first + index);
    // A mirror turns triangles inside out, and reading their corners backwards turns them back.
    if (glm::determinant(glm::mat3(placement)) < 0.0f) {
        std::reverse(mesh.indices.end() - std::ssize(piece.indices), mesh.indices.end());
    }
}

}  // namespace sh
