/*
 * Steps a 64-bit counter once per draw and shapes the mixed result into floats, integers and
 * points. The same seed and calls repeat the same numbers.
 */
#include "engine/core/random.h"

namespace sh {

RandomSource::RandomSource(std::uint64_t seed) : state(seed) {}

// A counter passed through a mixing function, so that neighbouring seeds give unrelated numbers.
std::uint32_t RandomSource::Next() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15ULL;
    bits = (bits ^ (bits >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    bits = (bits ^ (bits >> 27U)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>(bits >> 32U);
}

float RandomSource::Value() {
    return static_cast<float>(Next() >> 8U) * 0x1p-24f;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    // The high half of the product scales the draw: 0x80000000 with a span of 10 gives 5.
    return static_cast<int>(min + static_cast<std::int64_t>((Next() * span) >> 32U));
}

float RandomSource::Range(float min, float max) {
    return Lerp(min, max, Value());
}

Vec2 RandomSource::InsideUnitCircle() {
    // Points in the square's corners are drawn again, which keeps the density even but makes the
    // number of draws vary.
    for (;;) {
        const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

Vec3 RandomSource::InsideUnitSphere() {
    for (;;) {
        const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (SquaredLength(point) <= 1) return point;
    }
}

}  // namespace sh
