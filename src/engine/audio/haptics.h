#pragma once

#include "engine/core/signal.h"
#include "engine/scene/system.h"

namespace sh {

enum class HapticStrength { Light, Medium, Heavy };

/// The switch between the game and a device's vibration motor.
class Haptics : public System {
public:
    bool enabled = true;
    /// A device with a motor listens here.
    Signal<HapticStrength> onPulse;

    void Pulse(HapticStrength strength) const {
        if (enabled) onPulse.Emit(strength);
    }
};

}  // namespace sh
