#pragma once

namespace sh {

/// A component that wants to know when a lock reveals its object.
class IUnlockListener {
public:
    virtual ~IUnlockListener() = default;
    virtual void OnUnlock() = 0;
};

}  // namespace sh
