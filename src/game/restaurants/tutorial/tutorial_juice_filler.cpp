/*
 * Adds nothing to BuffetFoodFiller but a component type of its own.
 */
#include "game/restaurants/tutorial/tutorial_juice_filler.h"

namespace sh {

SH_COMPONENT(TutorialJuiceFiller);

}  // namespace sh
