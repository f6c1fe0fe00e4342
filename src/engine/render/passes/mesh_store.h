#pragma once

#include <array>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl.h"

namespace sh {

/// The shapes in which a mesh is drawn.
enum class MeshForm {
    Full,
    Coarse,  ///< Far fewer triangles: enough for a soft shadow.
    Welded,  ///< Without creases, so that it can be blown up along its normals and not tear.
};

/// Keeps meshes on the graphics card, from when they are first drawn, and draws many copies of one in a single call.
class MeshStore {
public:
    /// The shader inputs that it feeds, to be put in front of a vertex shader. It also defines `ToWorld`.
    static const char* const kShaderInputs;

    /// Draws with the shader in use, in the order given. Neighbours of the same mesh share a call.
    void Draw(std::span<const PlacedMesh> meshes, MeshForm form);

    /// Makes neighbours of the same mesh, with the tallest first: they hide floor that then need not be shaded.
    static void Group(std::vector<PlacedMesh>& meshes);

    /// Lets a software rasteriser start on everything drawn so far, while this thread goes on to other work.
    void HandOverNow();

private:
    struct Geometry {
        Geometry(const Mesh& mesh, const gl::Buffer& instances);

        gl::VertexArray layout;
        gl::Buffer vertices;
        gl::Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
        std::uint32_t indexCount;
    };

    const Geometry& GeometryOf(const Mesh& mesh, MeshForm form);
    void HandOver(int triangles);

    const bool software = gl::IsSoftwareRasteriser();
    int trianglesWaiting = 0;
    std::unordered_map<const Mesh*, std::array<std::optional<Geometry>, 3>> geometries;
    gl::Buffer instanceBuffer;
    std::vector<Instance> instances;
};

}  // namespace sh
