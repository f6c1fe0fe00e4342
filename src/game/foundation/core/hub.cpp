/*
 * Emits events by free-form name, looking the channel up with find so that unheard names add none.
 */
#include "game/foundation/core/hub.h"

namespace sh {

SH_COMPONENT(Hub);

void Hub::emit(const std::string& name, const std::any& payload) {
    if (!Instance) return;
    const auto channel = Instance->namedChannels.find(name);
    if (channel != Instance->namedChannels.end()) channel->second.Emit(payload);
}

}  // namespace sh
