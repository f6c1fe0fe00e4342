#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace sh {

/// A small generator that gives the same numbers on every platform. Copying it saves its state.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0);

    /// From 0 up to, not including, 1.
    float Value();
    /// From `min` up to, not including, `max`; `min` when the range is empty.
    int Range(int min, int max);
    float Range(float min, float max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

    std::uint64_t State() const { return state; }

private:
    std::uint32_t Next();

    std::uint64_t state;
};

/// The simulation's generator. Drawing and sound keep a `RandomSource` of their own.
namespace Random {

RandomSource& Source();

inline float Value() {
    return Source().Value();
}
inline int Range(int min, int max) {
    return Source().Range(min, max);
}
inline float Range(float min, float max) {
    return Source().Range(min, max);
}
inline Vec2 InsideUnitCircle() {
    return Source().InsideUnitCircle();
}
inline Vec3 InsideUnitSphere() {
    return Source().InsideUnitSphere();
}

/// One element of a list; an empty list is a fault.
template <class List>
auto& Pick(List& list) {
    return list.at(Range(0, static_cast<int>(list.size())));
}

}  // namespace Random
}  // namespace sh
