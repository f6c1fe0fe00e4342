#pragma once

#include "engine/scene/engine.h"

namespace sh {

/// The one table of which components take their steps before or after the rest.
StepOrderTable GameStepOrder();

}  // namespace sh
