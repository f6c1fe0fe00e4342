/*
 * Interpolates between keys, either in straight lines or with cubics whose slopes are worked out
 * once, on construction. Keys must lie at different places, since inclines divide by the distance
 * between them.
 */
#include "engine/animation/curve.h"

#include <algorithm>

#include "engine/core/math.h"

namespace sh {
namespace {

float Incline(const Curve::Key& from, const Curve::Key& to) {
    return (to.value - from.value) / (to.at - from.at);
}

/// The harmonic mean, and level at a turning point: the slope with which a cubic never overshoots its keys.
float SlopeBetween(float before, float after) {
    // Inclines of 1 and 3 give 1.5, nearer to the gentler one.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve::Curve(std::vector<Key> givenKeys, bool loop, bool linear) : keys(std::move(givenKeys)), linear(linear) {
    // Closes the loop with a copy of the first value, unless a key already lies at the end.
    if (loop && keys.back().at < 1) keys.push_back({1, keys.front().value});
    Smooth(loop);
}

void Curve::Smooth(bool loop) {
    if (keys.size() < 2) return;
    const std::size_t last = keys.size() - 1;
    for (std::size_t i = 1; i < last; ++i) {
        keys[i].slope = SlopeBetween(Incline(keys[i - 1], keys[i]), Incline(keys[i], keys[i + 1]));
    }
    // The ends of a loop are one point in time, so they share a slope and the seam stays smooth.
    // Otherwise end slopes remain 0.
    if (loop && keys[0].at == 0) {
        keys[0].slope = keys[last].slope = SlopeBetween(Incline(keys[last - 1], keys[last]), Incline(keys[0], keys[1]));
    }
}

float Curve::At(float share) const {
    const auto next = std::ranges::upper_bound(keys, share, {}, &Key::at);
    // Outside the keys, the nearest one's value holds.
    if (next == keys.begin()) return next->value;
    const Key& from = *(next - 1);
    if (next == keys.end()) return from.value;

    const float span = next->at - from.at;
    const float t = (share - from.at) / span;
    if (linear) return Lerp(from.value, next->value, t);
    const float level = Lerp(from.value, next->value, t * t * (3 - 2 * t));
    return level + span * t * (1 - t) * ((1 - t) * from.slope - t * next->slope);
}

}  // namespace sh
