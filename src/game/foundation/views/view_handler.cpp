/*
 * Records the open views by name in sets, from which it follows whether the player's controls are
 * on and whether interstitials are blocked. Opening or closing a view changes the sets first, then
 * the overlays and controls, and emits `OnViewChange` last, so that listeners find the handler up
 * to date.
 */
#include "game/foundation/views/view_handler.h"

#include "game/foundation/core/hub.h"
#include "game/foundation/views/ui.h"

namespace sh {

SH_COMPONENT(ViewHandler);

void ViewHandler::OnStart() {
    if (Ui::Instance) {
        darkOverlay = Ui::Instance->rootElement->Find("OverlayDark");
        transparentOverlay = Ui::Instance->rootElement->Find("OverlayTransparent");
    }
    ShowOverlay(OverlayType::None);
}

void ViewHandler::OpenView(const std::string& viewName, OverlayType overlayType, bool blockInterstitial) {
    (overlayType == OverlayType::None ? nonblockingViews : blockingViews).insert(viewName);
    if (blockInterstitial) interstitialblockingViews.insert(viewName);
    ShowOverlay(overlayType);
    RefreshControls();
    OnViewChange.Emit(true, viewName);
}

void ViewHandler::CloseView(const std::string& viewName) {
    // The caller does not say how the view was opened, so the name is taken out of every set;
    // where it is absent, erasing does nothing.
    for (auto* views : {&blockingViews, &nonblockingViews, &interstitialblockingViews}) views->erase(viewName);
    ShowOverlay(OverlayType::None);
    RefreshControls();
    OnViewChange.Emit(!blockingViews.empty() || !nonblockingViews.empty(), viewName);
}

void ViewHandler::ShowOverlay(OverlayType type) {
    if (darkOverlay) darkOverlay->SetDisplay(type == OverlayType::Dark);
    if (transparentOverlay) transparentOverlay->SetDisplay(type == OverlayType::Transparent);
}

void ViewHandler::RefreshControls() {
    // Events go out on a change only: a second blocking view emits nothing, and the controls
    // return when the last one closes.
    if (canMove == blockingViews.empty()) return;
    canMove = blockingViews.empty();
    if (canMove) {
        Hub::emit<HubEvent::EnableControls>();
    } else {
        Hub::emit<HubEvent::DisableControls>();
    }
}

}  // namespace sh
