#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/mesh/mesh.h"

namespace sh {

/// The primitives that models are composed of. `Use` is another model.
enum class PartShape { Box, Cylinder, Cone, Ball, Dome, Capsule, Torus, Lathe, Tube, Outline, Quad, Disc, Use };

/// The direction in which a `SurfaceEffect` runs over a part, before the part is moved.
enum class EffectAxis { X, Y, Z, Turn };

/// A colour as a model writes it: a palette name, six hex digits or a tint slot, made darker or lighter by `shade`.
struct Paint {
    std::string paletteName;  ///< Empty for a hex colour or a tint.
    glm::vec3 color{1.0f};
    int tint = 0;
    float shade = 1.0f;
};

/// One line of a model. docs/models.md describes the words.
struct ModelPart {
    PartShape shape = PartShape::Box;
    glm::vec3 size{0.0f};
    std::vector<glm::vec4> points;  ///< Of a lathe, a tube or an outline.
    std::string model;              ///< What a `Use` includes.

    Paint paint;
    std::optional<Paint> topPaint;  ///< The colour that `paint` fades to at the top of the part.
    std::vector<Paint> tints;       ///< What a `Use` puts in the tint slots of its model.
    float glow = 0.0f;
    SurfaceEffect effect = SurfaceEffect::None;
    EffectAxis effectAxis = EffectAxis::Z;

    float bevel = 0.0f;
    int bevelSteps = 1;
    float taper = 1.0f;  ///< The width of the top as a fraction of the bottom's.
    float thickness = 0.1f;
    float arc = 360.0f;  ///< Degrees that a turned shape goes round.
    int sides = 0;       ///< Zero picks a number that suits the size.

    std::vector<glm::mat4> placements{glm::mat4(1.0f)};  ///< One for each copy.
};

/// Says what is wrong with a line of a model.
class ModelPartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a line such as "box 1,.5,1 wood bevel .05 at 0,.2,0". Throws `ModelPartError`.
ModelPart ParseModelPart(std::string_view line);

/// Reads a colour such as "wood", "FF9F2E" or "tint1*.8". Throws `ModelPartError`.
Paint ParsePaint(std::string_view word);

}  // namespace sh
