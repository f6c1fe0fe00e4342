#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>

namespace sh {

/// A place to look from and a lens to look through. It looks along its own +z.
struct Viewpoint {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 30.0f;  ///< Vertical, in degrees.
    float aspect = 9.0f / 16.0f;
    float nearPlane = 1.0f;
    float farPlane = 300.0f;

    /// The closest viewpoint of that rotation and lens that sees all of `points`, and has them in the middle.
    static Viewpoint Framing(std::span<const glm::vec3> points, const glm::quat& rotation, float fieldOfView,
                             float aspect);

    glm::vec3 Right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 Up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }

    glm::mat4 ViewProjection() const;

    /// x and y run from 0 to 1 from the bottom left of the picture; z is the depth, negative behind the lens.
    glm::vec3 WorldToPicture(const glm::vec3& point) const;
    glm::vec3 PictureToWorld(const glm::vec3& point) const;
};

/// A rectangle of a picture, from 0 to 1 from its bottom left.
struct PictureShare {
    glm::vec2 low{0.0f};
    glm::vec2 high{1.0f};

    bool IsEmpty() const { return low.x >= high.x || low.y >= high.y; }
};

/// The space that a viewpoint sees.
class Frustum {
public:
    explicit Frustum(const Viewpoint& viewpoint);

    /// Whether the box may be in view. It errs on the side of yes.
    bool Touches(const glm::vec3& center, const glm::vec3& halfSize) const;

private:
    std::array<glm::vec4, 6> planes;
};

}  // namespace sh
