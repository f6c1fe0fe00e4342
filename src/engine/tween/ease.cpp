#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sh {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
/// Makes the back eases swing a tenth beyond their range.
constexpr float kOvershoot = 1.70158f;

float Back(float t) {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

/// A dropped ball: one fall, then three hops, each half as long as the one before.
float Bounce(float t) {
    constexpr float kFallsInDuration = 2.75f;
    float time = t * kFallsInDuration;
    if (time < 1) return time * time;
    time -= 1;
    float halfHop = 0.5f;
    for (int hop = 0; hop < 2 && time > 2 * halfHop; ++hop) {
        time -= 2 * halfHop;
        halfHop /= 2;
    }
    return 1 - time * (2 * halfHop - time);
}

}  // namespace

float Eased(Ease ease, float t) {
    if (t == 0 || t == 1) return t;
    const float left = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kQuarterTurn);
        case Ease::OutSine: return std::sin(t * kQuarterTurn);
        case Ease::InOutSine: return (1 - std::cos(t * 2 * kQuarterTurn)) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - left * left;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - left * left * left;
        case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::InBack: return Back(t);
        case Ease::OutBack: return 1 - Back(left);
        case Ease::OutBounce: return Bounce(t);
    }
    return t;
}

}  // namespace sh
