/*
 * Keeps the id of one held focus from request to release, which makes repeated calls harmless.
 */
#include "game/foundation/focus/focus_hold.h"

#include "game/foundation/focus/focus_handler.h"

namespace sh {

void FocusHold::Request(const Tracked* owner, std::function<void()> onGranted) {
    if (id) return;
    // The queue may outlast the owner, so its life is checked when the turn comes.
    auto whileOwnerLives = [life = owner->Life(), onGranted = std::move(onGranted)] {
        if (life.IsAlive()) onGranted();
    };
    handler = FocusHandler::Instance;
    handler->RequestFocus(FocusHandler::HoldFocusUntilReleased(std::move(whileOwnerLives), id.emplace()));
}

void FocusHold::Release() {
    if (id && handler) handler->ReleaseFocus(*id);
    id.reset();
}

}  // namespace sh
