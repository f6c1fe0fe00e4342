#pragma once

#include "engine/content/reader.h"

namespace sh {

/// Reads every asset, scene and prefab of the running engine's content, and runs their checks. No step runs.
Problems ValidateContent();

}  // namespace sh
