#pragma once

#include <functional>

namespace sh {

/// A thing in the world that can tell the tutorial when the player has used it.
class ITutorialEventSource {
public:
    virtual ~ITutorialEventSource() = default;

    /// The callback stays safe to call after whoever added it has gone.
    virtual void AddTutorialEventListener(std::function<void()> callback) = 0;
};

}  // namespace sh
