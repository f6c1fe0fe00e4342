#pragma once

#include "engine/content/reader.h"
#include "engine/ui/style.h"

namespace sh {

/// Reads one entry of a map into `patch`. Returns false when its key names no style property.
bool ReadStyleProperty(const Node& entry, StylePatch& patch, Reader& reader);

}  // namespace sh
