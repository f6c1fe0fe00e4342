/*
 * Puts meshes on the graphics card in up to three forms and draws runs of equal neighbours as
 * instanced calls. Group sorts a list so that such runs get long; Draw then walks it in order,
 * collects one run at a time and asks GeometryOf for the buffers, which Reshape fills on the first
 * request. All geometries read the same instance buffer, refilled before each call. Full draws
 * also count triangles towards the next flush for a software rasteriser.
 */
#include "engine/render/passes/mesh_store.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace sh {
namespace {

constexpr int kTrianglesPerFlush = 20'000;
constexpr float kWeldDistance = 0.002f;
constexpr float kCoarseCellsAcross = 4.0f;
constexpr float kLargestCoarseCell = 0.22f;

/// Merges the vertices of each cell of a grid into one, and drops the triangles that this flattens or repeats.
Mesh Cluster(const Mesh& mesh, float cellSize) {
    Mesh result;
    std::map<std::array<int, 3>, std::uint32_t> cells;
    std::vector<std::uint32_t> clusterOf;
    std::vector<float> members;
    for (const MeshVertex& vertex : mesh.vertices) {
        // Rounding centres the cells on multiples of the cell size from the mesh's low corner:
        // with cells of 0.2, offsets 0.25 and 0.29 both land in cell 1, but 0.31 lands in cell 2.
        const glm::ivec3 cell = glm::round((vertex.position - mesh.boundsMin) / cellSize);
        const auto [entry, isNew] = cells.try_emplace({cell.x, cell.y, cell.z}, result.vertices.size());
        if (isNew) {
            result.vertices.push_back(vertex);
            members.push_back(1.0f);
        } else {
            MeshVertex& merged = result.vertices[entry->second];
            // A running mean: the count is raised first, so x values 0, 3 and 6 give 0, then 1.5,
            // then 3. Normals are only summed, as WorldNormal normalises them, and the other
            // fields stay those of the first vertex.
            merged.position += (vertex.position - merged.position) / ++members[entry->second];
            merged.normal += vertex.normal;
        }
        clusterOf.push_back(entry->second);
    }

    std::set<std::array<std::uint32_t, 3>> seen;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        std::array corners{clusterOf[mesh.indices[i]], clusterOf[mesh.indices[i + 1]], clusterOf[mesh.indices[i + 2]]};
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) continue;
        // Turning the smallest index to the front keeps the winding, so 5 2 9 and 9 5 2 both
        // become 2 9 5 and count as one, while the opposite face 2 5 9 stays separate.
        std::ranges::rotate(corners, std::ranges::min_element(corners));
        if (seen.insert(corners).second) result.indices.insert(result.indices.end(), corners.begin(), corners.end());
    }
    return result;
}

Mesh Reshape(const Mesh& mesh, MeshForm form) {
    if (form == MeshForm::Full) return mesh;
    if (form == MeshForm::Welded) return Cluster(mesh, kWeldDistance);
    // Cells are a quarter of the longest side, within limits: a mesh 0.4 long gets 0.1, one 3 long
    // gets 0.22 instead of 0.75.
    const glm::vec3 size = mesh.boundsMax - mesh.boundsMin;
    return Cluster(
        mesh, std::clamp(std::max({size.x, size.y, size.z}) / kCoarseCellsAcross, kWeldDistance, kLargestCoarseCell));
}

bool ShareACall(const PlacedMesh& a, const PlacedMesh& b) {
    return a.mesh == b.mesh && a.range == b.range && a.mirrored == b.mirrored;
}

}  // namespace

// The locations must match those attached in Geometry. In WorldNormal, scaleSquared holds the
// squared scale of each local axis: a scale of 2 divides that part of the normal by 4 and ToWorld
// doubles it again, leaving the half that keeps it upright on a stretched surface.
const char* const MeshStore::kShaderInputs = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 surface;  // Tint slot, glow and effect, each in 255ths.
layout(location = 4) in float coordinate;
layout(location = 5) in vec4 rowX;
layout(location = 6) in vec4 rowY;
layout(location = 7) in vec4 rowZ;
layout(location = 8) in vec4 instanceColor;
layout(location = 9) in vec3 tint1;
layout(location = 10) in vec3 tint2;
layout(location = 11) in vec3 tint3;
layout(location = 12) in vec2 valueAndOffset;

vec3 ToWorld(vec4 local) {
    return vec3(dot(rowX, local), dot(rowY, local), dot(rowZ, local));
}

vec3 WorldNormal() {
    vec3 scaleSquared = rowX.xyz * rowX.xyz + rowY.xyz * rowY.xyz + rowZ.xyz * rowZ.xyz;
    return normalize(ToWorld(vec4(normal / scaleSquared, 0.0)));
}
)";

MeshStore::Geometry::Geometry(const Mesh& mesh, const gl::Buffer& instances)
    : indexCount(static_cast<std::uint32_t>(mesh.indices.size())) {
    layout.Attach(vertices, sizeof(MeshVertex),
                  {{0, 3, offsetof(MeshVertex, position)},
                   {1, 3, offsetof(MeshVertex, normal)},
                   {2, 4, offsetof(MeshVertex, color), GL_UNSIGNED_BYTE},
                   {3, 4, offsetof(MeshVertex, tint), GL_UNSIGNED_BYTE},
                   {4, 1, offsetof(MeshVertex, coordinate)}});
    layout.Attach(instances, sizeof(Instance),
                  {{5, 4, offsetof(Instance, rows)},
                   {6, 4, offsetof(Instance, rows) + sizeof(glm::vec4)},
                   {7, 4, offsetof(Instance, rows) + 2 * sizeof(glm::vec4)},
                   {8, 4, offsetof(Instance, color), GL_UNSIGNED_BYTE},
                   {9, 4, offsetof(Instance, tints), GL_UNSIGNED_BYTE},
                   {10, 4, offsetof(Instance, tints) + sizeof(glm::u8vec4), GL_UNSIGNED_BYTE},
                   {11, 4, offsetof(Instance, tints) + 2 * sizeof(glm::u8vec4), GL_UNSIGNED_BYTE},
                   {12, 2, offsetof(Instance, value)}},
                  gl::Rate::PerInstance);
    vertices.Upload(mesh.vertices, GL_STATIC_DRAW);
    indices.Upload(mesh.indices, GL_STATIC_DRAW);
}

void MeshStore::Draw(std::span<const PlacedMesh> meshes, MeshForm form) {
    for (auto next = meshes.begin(); next != meshes.end();) {
        const PlacedMesh& first = *next;
        instances.clear();
        for (; next != meshes.end() && ShareACall(first, *next); ++next) instances.push_back(next->instance);

        const Geometry& geometry = GeometryOf(*first.mesh, form);
        geometry.layout.Bind();
        instanceBuffer.Upload(instances);
        // A mirrored placement turns the winding round, so the front face turns with it, or
        // culling would remove the wrong side.
        glFrontFace(first.mirrored ? GL_CCW : GL_CW);
        // Ranges point into the full mesh's indices. Reshape builds a new index list for the other
        // forms, so those are drawn whole.
        const IndexRange range = form == MeshForm::Full ? first.range : IndexRange{0, geometry.indexCount};
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(range.first * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(instances.size()));
        if (form == MeshForm::Full) HandOver(static_cast<int>(range.count / 3 * instances.size()));
    }
}

// A software rasteriser sorts triangles into tiles on this thread, and its own threads sit idle until a flush. On a
// phone's graphics chip the same flush would only cost time.
void MeshStore::HandOver(int triangles) {
    if (!software) return;
    trianglesWaiting += triangles;
    if (trianglesWaiting < kTrianglesPerFlush) return;
    trianglesWaiting = 0;
    glFlush();
}

void MeshStore::HandOverNow() {
    if (!software) return;
    trianglesWaiting = 0;
    glFlush();
}

void MeshStore::Group(std::vector<PlacedMesh>& meshes) {
    // Meshes are ranked by their first appearance, not their address, so that a picture is the same in every run.
    struct Rank {
        float top;
        std::size_t order;
    };
    std::unordered_map<const Mesh*, Rank> ranks;
    std::vector<std::tuple<float, std::size_t, bool, float, std::size_t>> keys;
    keys.reserve(meshes.size());
    for (const PlacedMesh& placed : meshes) {
        // The first entry of a mesh stays: tops of 1 for A, 3 for B and 5 for A again put B first,
        // then both As, ranked by the 1.
        const Rank rank = ranks.try_emplace(placed.mesh, Rank{placed.top, ranks.size()}).first->second;
        // The top is negated to put the tallest first; then come mesh, mirroring and the smaller
        // depth. The last part settles ties and finds the placement again.
        keys.emplace_back(-rank.top, rank.order, placed.mirrored, placed.depth, keys.size());
    }
    std::ranges::sort(keys);

    std::vector<PlacedMesh> grouped;
    grouped.reserve(meshes.size());
    for (const auto& key : keys) grouped.push_back(meshes[std::get<4>(key)]);
    meshes = std::move(grouped);
}

const MeshStore::Geometry& MeshStore::GeometryOf(const Mesh& mesh, MeshForm form) {
    // The mesh's address is the key, so a mesh must keep its address and contents once drawn. The
    // form indexes an array of three, which has to grow with MeshForm.
    std::optional<Geometry>& geometry = geometries[&mesh][static_cast<std::size_t>(form)];
    if (!geometry) geometry.emplace(Reshape(mesh, form), instanceBuffer);
    return *geometry;
}

}  // namespace sh
