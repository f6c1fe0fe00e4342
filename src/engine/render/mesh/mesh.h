#pragma once

#include <cstdint>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec3.hpp>

namespace sh {

/// How many colours an instance of a model can choose for itself.
inline constexpr int kTintSlots = 3;

/// How a surface answers to the material floats of the instance that shows it.
enum class SurfaceEffect : std::uint8_t {
    None,
    Fill,    ///< Drawn only where the interpolated `coordinate` (0 to 1) is below "_Value".
    Scroll,  ///< Striped: darker where fract(`coordinate` + "_Offset".x) is below one half.
};

/// One corner of a triangle, 36 bytes.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::u8vec4 color{255};  ///< sRGB; alpha is always 255.
    std::uint8_t tint = 0;   ///< 0 for none, or the slot (from 1) whose colour multiplies `color`.
    std::uint8_t glow = 0;   ///< 0 is fully lit and shaded, 255 shows its own colour whatever the light.
    SurfaceEffect effect = SurfaceEffect::None;
    std::uint8_t padding = 0;
    float coordinate = 0.0f;  ///< Where the vertex lies along its effect.
};

/// A run of a mesh's indices.
struct IndexRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;

    bool operator==(const IndexRange&) const = default;
};

/// Neighbouring triangles of a large mesh, which are left out together when they are not in view.
struct MeshPatch {
    IndexRange range;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

/// Indexed triangles. For a triangle a, b, c, cross(b - a, c - a) points out of the front face, which in our
/// left-handed world is clockwise on the screen. Back faces are meant to be culled.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshPatch> patches;  ///< In the order of the indices. Only floors, walls and the like have any.
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    bool hasEffects = false;  ///< Whether any vertex has a `SurfaceEffect`; the rest can use a cheaper shader.

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace sh
