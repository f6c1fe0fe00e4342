/*
 * Registers EditorController, which holds a single flag, as a component.
 */
#include "game/screens/export/editor_settings.h"

namespace sh {

SH_COMPONENT(EditorController);

}  // namespace sh
