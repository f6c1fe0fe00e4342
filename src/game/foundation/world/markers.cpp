/*
 * Registers two components that hold authored data and have no behaviour.
 */
#include "game/foundation/world/markers.h"

namespace sh {

SH_COMPONENT(ColliderParent);
SH_COMPONENT(AutoTiler);

}  // namespace sh
