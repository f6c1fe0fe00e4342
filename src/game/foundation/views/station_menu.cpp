/*
 * Ties a menu's element, camera and view to the focus: opening happens inside the grant's
 * callback, and putting away undoes it without touching the focus.
 */
#include "game/foundation/views/station_menu.h"

#include "engine/ui/element.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/views/view_handler.h"

namespace sh {

void StationMenu::Attach(std::string name, Ref<Element> element) {
    viewName = std::move(name);
    root = element;
    root->Hide();
}

void StationMenu::Open(const Tracked* owner, Ref<VirtualCamera> camera, std::function<void()> onOpened) {
    focus.Request(owner, [this, camera, onOpened = std::move(onOpened)] {
        open = true;
        root->Show();
        if (camera) Hub::emit<HubEvent::EnterFocusCamera>(camera);
        ViewHandler::Instance->OpenView(viewName, OverlayType::Transparent, false);
        if (onOpened) onOpened();
    });
}

void StationMenu::Close() {
    // A waiting opening has not set the flag, so only `ReleaseFocus` withdraws it.
    if (open) ReleaseFocus();
    PutAway();
}

void StationMenu::PutAway() {
    // The flag falls first, so a call made from the event below finds the menu closed.
    if (!std::exchange(open, false)) return;
    root->Hide();
    Hub::emit<HubEvent::ExitFocusCamera>();
    ViewHandler::Instance->CloseView(viewName);
}

}  // namespace sh
