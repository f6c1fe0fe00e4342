#pragma once

#include "game/agents/staff/buffet_food_filler.h"

namespace sh {

using TutorialJuiceFillerState = BuffetFoodFillerState;

/// Keeps the juice counters full, just as a food filler does a buffet's.
class TutorialJuiceFiller : public BuffetFoodFiller {};

}  // namespace sh
