/*
 * Holds the arithmetic of the lens: fitting it to points, projecting to the picture and back, and
 * testing boxes against what it sees. Points are turned into the lens's own axes with the
 * conjugate rotation, where z is depth and Spread gives the half size of the picture per unit of
 * it.
 */
#include "engine/render/viewpoint.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <limits>

namespace sh {
namespace {

constexpr float kLeastDepth = 1e-4f;

/// Half the width and height of the picture at depth 1.
glm::vec2 Spread(const Viewpoint& viewpoint) {
    return glm::vec2(viewpoint.aspect, 1.0f) * std::tan(glm::radians(viewpoint.fieldOfView) / 2.0f);
}

}  // namespace

Viewpoint Viewpoint::Framing(std::span<const glm::vec3> points, const glm::quat& rotation, float fieldOfView,
                             float aspect) {
    Viewpoint viewpoint{.rotation = rotation, .fieldOfView = fieldOfView, .aspect = aspect};
    if (points.empty()) return viewpoint;

    // Slide each side of the view inward until it touches a point; the lens goes where opposite sides meet.
    const glm::vec2 spread = Spread(viewpoint);
    glm::vec2 low(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be the smallest positive one.
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& point : points) {
        const glm::vec3 local = glm::conjugate(rotation) * point;
        low = glm::min(low, glm::vec2(local) + spread * local.z);
        high = glm::max(high, glm::vec2(local) - spread * local.z);
    }
    // Each axis asks for its own depth. Points at x = -1 and 1 with z = 0 and a spread of 0.5 give
    // (-1 - 1) / 1 = -2, where the half width is just 1. The lesser depth below is farther back,
    // so both axes fit.
    const glm::vec2 depths = (low - high) / (2.0f * spread);
    viewpoint.position = rotation * glm::vec3((low + high) / 2.0f, std::min(depths.x, depths.y));

    // A single point puts the lens right on it, and the lower limit then keeps the near plane
    // above 0.
    const float distance = std::max(glm::distance(viewpoint.position, points.front()), kLeastDepth);
    viewpoint.nearPlane = distance / 10.0f;
    viewpoint.farPlane = distance * 10.0f;
    return viewpoint;
}

glm::mat4 Viewpoint::ViewProjection() const {
    // The translation applies to a point first, then the inverse rotation, then the left-handed
    // projection with depth from -1 to 1.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane) *
           glm::translate(glm::mat4_cast(glm::conjugate(rotation)), -position);
}

glm::vec3 Viewpoint::WorldToPicture(const glm::vec3& point) const {
    const glm::vec3 local = glm::conjugate(rotation) * (point - position);
    // Avoids a division by zero beside the lens; the z given back is the true depth.
    const float depth = std::abs(local.z) < kLeastDepth ? kLeastDepth : local.z;
    return {glm::vec2(local) / (Spread(*this) * depth) * 0.5f + 0.5f, local.z};
}

glm::vec3 Viewpoint::PictureToWorld(const glm::vec3& point) const {
    return position + rotation * glm::vec3((glm::vec2(point) * 2.0f - 1.0f) * Spread(*this) * point.z, point.z);
}

Frustum::Frustum(const Viewpoint& viewpoint) {
    const glm::mat4 rows = glm::transpose(viewpoint.ViewProjection());
    // A point is inside when -w <= x <= w, and likewise for y and z, so each plane is the last row
    // plus or minus another. They are not normalised, as only the sign is tested.
    planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
              rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool Frustum::Touches(const glm::vec3& center, const glm::vec3& halfSize) const {
    return std::ranges::all_of(planes, [&](const glm::vec4& plane) {
        const glm::vec3 normal(plane);
        // Tests the corner farthest along the normal; if even that is behind one plane, the box is
        // out of view.
        return glm::dot(normal, center) + plane.w + glm::dot(glm::abs(normal), halfSize) >= 0.0f;
    });
}

}  // namespace sh
