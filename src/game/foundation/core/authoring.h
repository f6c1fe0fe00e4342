#pragma once

#include "engine/scene/system.h"

namespace sh {

/// Present in a run of the authoring tool, and never in a player's game.
class Authoring : public System {};

/// Whether testing aids in the content, such as faked progress, may take effect.
inline bool IsAuthoring() {
    return static_cast<bool>(FindSystem<Authoring>());
}

}  // namespace sh
