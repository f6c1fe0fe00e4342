#pragma once

#include <span>

#include "engine/render/gl.h"

namespace sh {

class DrawList;
class MeshStore;
struct ShadowBlot;

/// Soft shadows for the price of one texture read. Casters are flattened onto the floor along the sunlight, and the
/// picture is blurred. Red says how much of the floor is covered, green how high the highest caster is.
class ShadowMap {
public:
    /// Put in front of a vertex shader, this defines `ShadowPoint(world)`; for a fragment shader, `ShadowAt(point)`.
    static const char* const kVertexFunctions;
    static const char* const kFragmentFunctions;

    ShadowMap();

    /// Draws the shadows of the list's casters. It leaves its own target bound.
    void Update(const DrawList& list, MeshStore& meshes);

    /// Sets the uniforms of those functions in the shader in use, and binds the map.
    void Apply(const gl::Shader& shader) const;

private:
    void DrawBlots(std::span<const ShadowBlot> blots) const;

    gl::Shader flatten;
    gl::Shader blot;
    gl::Shader blur;
    gl::Buffer blotVertices;
    gl::VertexArray blotLayout;
    gl::VertexArray noVertices;
    gl::TextureTarget sharp;
    gl::TextureTarget soft;
    glm::vec4 area{0.0f};  ///< The corner of the floor that is covered (x, z), then one over its size.
};

}  // namespace sh
