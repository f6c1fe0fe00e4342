#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>
#include <vector>

#include "engine/render/sprite_shape.h"

namespace sh {

/// Width and height, in pixels, of the one picture that holds every `SpriteShape`.
inline constexpr int kAtlasSize = 512;

/// Paints that picture, with premultiplied alpha.
std::vector<glm::u8vec4> PaintSpriteAtlas();

/// The texture coordinates of a point of a shape, whose own x and y run from -1 to 1.
glm::vec2 AtlasPoint(SpriteShape shape, glm::vec2 point);

}  // namespace sh
