#pragma once

#include <functional>
#include <optional>

#include "engine/core/ref.h"

namespace sh {

class FocusHandler;

/// A menu's hold on the focus: the player cannot steer or enter zones, and interstitials wait.
/// Kept as a member, it is released when its owner goes.
class FocusHold {
public:
    FocusHold() = default;
    FocusHold(const FocusHold&) = delete;
    FocusHold& operator=(const FocusHold&) = delete;
    ~FocusHold() { Release(); }

    /// Asks for the focus; `onGranted` is called when its turn comes. Does nothing while it is queued or held.
    void Request(const Tracked* owner, std::function<void()> onGranted);

    /// Gives the focus back, or withdraws the request. Does nothing when there is neither.
    void Release();

    /// Whether it is queued or held.
    bool IsRequested() const { return id.has_value(); }

private:
    Ref<FocusHandler> handler;
    std::optional<int> id;
};

}  // namespace sh
