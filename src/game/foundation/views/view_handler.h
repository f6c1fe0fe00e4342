#pragma once

#include <set>
#include <string>

#include "game/foundation/core/singleton.h"

namespace sh {

class Element;

/// What is laid under a view. A view with an overlay switches the player's controls off.
enum class OverlayType { None, Dark, Transparent };

/// Knows which screens are open. They tell it; it opens and closes none itself.
class ViewHandler : public SingletonMonoBehavior<ViewHandler> {
public:
    /// After every open and close: whether any view is open now, and the name of the one that changed.
    Signal<bool, const std::string&> OnViewChange;

    void OpenView(const std::string& viewName, OverlayType overlayType, bool blockInterstitial = false);

    /// Hides both overlays, whatever else is still open.
    void CloseView(const std::string& viewName);

    bool ShouldBlockInterstitials() const { return !interstitialblockingViews.empty(); }

private:
    void OnStart() override;

    void ShowOverlay(OverlayType type);
    void RefreshControls();

    std::set<std::string> blockingViews;
    std::set<std::string> nonblockingViews;
    std::set<std::string> interstitialblockingViews;
    Ref<Element> transparentOverlay;
    Ref<Element> darkOverlay;
    bool canMove = true;
};

}  // namespace sh
