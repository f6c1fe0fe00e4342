#pragma once

#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/model_part.h"

namespace sh {

/// The bare surface of a part, unpainted and not yet placed. On a turned shape a vertex's `coordinate` is how far
/// round it lies, from 0 at +z through +x to 1. A `Use` has no surface of its own.
Mesh BuildShape(const ModelPart& part);

}  // namespace sh
