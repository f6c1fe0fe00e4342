/*
 * Empties the queue before emitting, so events that listeners post wait for the next step.
 */
#include "engine/platform/input.h"

#include <utility>

namespace sh {

void Input::Step() {
    for (const FingerEvent& event : std::exchange(pending, {})) {
        onFinger.Emit(event);
        onFingerForScreens.Emit(event);
    }
}

}  // namespace sh
