/*
 * Maps a tween's progress from 0 to 1 onto a curve, with one formula per ease.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sh {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
/// Makes the back eases swing a tenth beyond their range.
constexpr float kOvershoot = 1.70158f;

// Dips below zero before rising: Back(0.4) is 0.16 * (1.0806 - 1.7016), about -0.099.
float Back(float t) {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

}  // namespace

float Eased(Ease ease, float t) {
    // The ends are returned exactly, so rounding in the formulas cannot leave a finished tween
    // slightly off.
    if (t == 0 || t == 1) return t;
    const float left = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kQuarterTurn);
        case Ease::OutSine: return std::sin(t * kQuarterTurn);
        case Ease::InOutSine: return (1 - std::cos(t * 2 * kQuarterTurn)) / 2;
        case Ease::OutQuad: return 1 - left * left;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - left * left * left;
        case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::InBack: return Back(t);
        // InBack mirrored, so it overshoots near the end: 0.6 gives 1 - Back(0.4), about 1.099.
        case Ease::OutBack: return 1 - Back(left);
    }
    return t;
}

}  // namespace sh
