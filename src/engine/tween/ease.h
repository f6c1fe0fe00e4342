#pragma once

namespace sh {

/// How a tween spreads its change over its duration.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    OutQuad,
    InCubic,
    OutCubic,
    InCirc,
    InBack,   ///< Draws back before it sets off.
    OutBack,  ///< Overshoots and settles.
};

/// The ease of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::InOutSine;

/// The share of the change made at `t`: exactly 0 at 0 and 1 at 1. `t` is not clamped.
float Eased(Ease ease, float t);

}  // namespace sh
