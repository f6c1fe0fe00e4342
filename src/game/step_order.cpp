#include "game/step_order.h"

namespace sh {

StepOrderTable GameStepOrder() {
    return {
        {"Hub", {.create = -100}},
    };
}

}  // namespace sh
