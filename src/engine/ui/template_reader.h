#pragma once

#include <optional>

#include "engine/ui/screen_asset.h"

namespace sh {

/// Reads a template's definition, with its parameters at their defaults. Gives nothing when it has no usable root.
std::optional<ElementPlan> ReadTemplate(const Node& definition, Reader& reader);

}  // namespace sh
