/*
 * Loads a palette asset, whose whole definition is one colour.
 */
#include "engine/content/palette_color.h"

namespace sh {

SH_ASSET(PaletteColor);

void PaletteColor::Load(const Node& definition, Reader& reader) {
    ReadValue(definition, color, reader);
}

}  // namespace sh
