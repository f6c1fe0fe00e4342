/*
 * Parses colours and supplies the vector, angle and rotation helpers. Angles enter and leave in
 * degrees, with radians only inside. Normalizing a vector too short to have a direction gives
 * exact zero, which `LookRotation` tests for.
 */
#include "engine/core/math.h"

#include <charconv>
#include <glm/gtc/noise.hpp>

namespace sh {
namespace {

constexpr float kShortest = 1e-6f;

template <class Vector>
Vector NormalizedOrZero(Vector v) {
    const float length = glm::length(v);
    return length > kShortest ? v / length : Vector(0);
}

float WrapDegrees(float degrees) {
    constexpr float kRoundingNoise = 1e-3f;
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    // -90 becomes 270, but -0.00001 would round to 360 itself, outside the range, so whatever
    // lands within 0.001 of a full turn becomes 0.
    return wrapped > 360 - kRoundingNoise ? 0 : wrapped;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    unsigned digits = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, digits, 16).ptr != end) return std::nullopt;
    return text.size() == 7 ? Hex(digits) : Hex(digits >> 8U, static_cast<float>(digits & 0xFFU) / 255);
}

Vec3 Normalized(Vec3 v) {
    return NormalizedOrZero(v);
}

Vec2 Normalized(Vec2 v) {
    return NormalizedOrZero(v);
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = Distance(from, to);
    return distance <= maxStep || distance == 0 ? to : Lerp(from, to, maxStep / distance);
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Rounding can push it past 1, where `acos` gives NaN.
    const float degrees = glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(from, to)), 1.0f)));
    return degrees <= maxDegrees ? to : glm::slerp(from, to, maxDegrees / degrees);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, and the remainder is 20.
    return std::remainder(to - from, 360.0f);
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3& forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    // Forward's y is minus the sine of the pitch. The y parts of right and up are the roll's sine
    // and cosine, both scaled by the pitch's cosine, which `atan2` cancels.
    Vec3 radians(std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(axes[0].y, axes[1].y));
    // Looking straight up or down, yaw and roll turn about the same axis.
    if (level < 1e-4f) radians = {radians.x, std::atan2(-axes[0].z, axes[0].x), 0};
    const Vec3 degrees = glm::degrees(radians);
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

float Yaw(Vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

Quat LookRotation(Vec3 direction, Vec3 up) {
    const Vec3 forward = Normalized(direction);
    if (forward == Vec3(0)) return {1, 0, 0, 0};
    Vec3 right = Normalized(glm::cross(up, forward));
    // Looking straight along `up` leaves no sideways direction, so an axis is picked: +x for a
    // look straight up with the default `up`.
    if (right == Vec3(0)) right = std::abs(forward.x) < 0.5f ? kRight : kForward;
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

float PerlinNoise(float x, float y) {
    return 0.5f + 0.5f * glm::perlin(Vec2(x, y));
}

}  // namespace sh
