#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <optional>
#include <string_view>

// Y is up, and +x is to the right of a camera that looks along +z. Angles are in degrees unless a name says otherwise.
// The glm types start at zero (rotations and matrices at identity).
namespace sh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kForward{0, 0, 1};

/// Red, green, blue and alpha from 0 to 1. Content writes it as "#RRGGBB" or "#RRGGBBAA".
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFU) / 255.0f; };
        return {channel(16), channel(8), channel(0), alpha};
    }
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Blends from `from` to `to`; `t` is not clamped.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

inline Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// Where `value` lies between `from` and `to`, clamped to [0, 1].
inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

inline float Distance(Vec3 a, Vec3 b) {
    return glm::distance(a, b);
}

inline float SquaredLength(Vec3 v) {
    return glm::dot(v, v);
}

/// The vector without its height.
inline Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

/// The unit vector, or zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 v);
Vec2 Normalized(Vec2 v);

float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

/// The shortest turn between two angles, in [-180, 180].
float DeltaAngle(float from, float to);

/// The rotation about z, then x, then y.
Quat FromEuler(Vec3 degrees);

/// The inverse of `FromEuler`, each angle in [0, 360).
Vec3 ToEuler(Quat rotation);

/// The heading of a direction: 0 along +z, 90 along +x.
float Yaw(Vec3 direction);

/// The rotation whose forward is `direction`; identity for no direction.
Quat LookRotation(Vec3 direction, Vec3 up = kUp);

/// Smooth gradient noise from about 0 to 1.
float PerlinNoise(float x, float y);

}  // namespace sh
