#pragma once

namespace sh {

/// The pictures that particles and lines are made of. Those with a direction point along their +x.
enum class SpriteShape { Glow, Puff, Sparkle, Star, Square, Bubble, Ring, Heart, Streak, Chevron, Ray };

inline constexpr int kSpriteShapeCount = static_cast<int>(SpriteShape::Ray) + 1;

}  // namespace sh
