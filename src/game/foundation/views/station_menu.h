#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "game/foundation/focus/focus_hold.h"

namespace sh {

class Element;
class VirtualCamera;

/// The menu of something in the world. While it is open it holds the focus, frames its station with a camera, and is
/// registered as a view over the transparent overlay.
class StationMenu {
public:
    /// Names the view and the menu's element, which it hides.
    void Attach(std::string name, Ref<Element> element);
    Ref<Element> Root() const { return root; }

    /// Opens when the focus is granted, and then calls `onOpened`. Does nothing while it is open or waits to be.
    /// It must be a member of `owner`. Without a camera the view stays as it is.
    void Open(const Tracked* owner, Ref<VirtualCamera> camera, std::function<void()> onOpened = {});
    /// Does nothing unless it is open.
    void Close();
    /// Closes it but keeps the focus, for whatever follows from the menu.
    void PutAway();
    /// Gives back the focus that `PutAway` kept, or withdraws an opening that still waits.
    void ReleaseFocus() { focus.Release(); }
    bool IsOpen() const { return open; }

private:
    std::string viewName;
    Ref<Element> root;
    FocusHold focus;
    bool open = false;
};

}  // namespace sh
