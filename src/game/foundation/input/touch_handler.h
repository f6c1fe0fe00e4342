#pragma once

#include <array>

#include "engine/platform/input.h"
#include "game/foundation/core/singleton.h"

namespace sh {

enum class TouchEventType {
    Began,  ///< A finger went down outside the buttons.
    Move,   ///< Every frame while the tracked finger is down and has moved at least once.
    End,    ///< The tracked finger went up outside the buttons.
};

/// Positions are in pixels from the bottom left. Deltas are shares of the screen's width, on both axes.
struct TouchData {
    Vec2 startPosition{0};
    Vec2 currentPosition{0};
    Vec2 anchorPosition{0};  ///< Only in a Move, with a following joystick; likewise `relativeAnchorDelta`.
    Vec2 relativeTotalDelta{0};
    Vec2 relativeAnchorDelta{0};
    Vec2 relativeDelta{0};  ///< Since the frame before.
    Vec2 screenPosition{0};
};

/// Follows one finger at a time. One that goes down on a button is left to the button, unless it travels beyond a
/// tap: then it runs from where it went down.
class TouchHandler : public SingletonMonoBehavior<TouchHandler> {
public:
    bool followingJoystick = true;    ///< The anchor trails the finger.
    float maxAnchorDistance = 0.07f;  ///< As a share of the screen's width.

    /// Listens with a method of `owner` or a callable, which takes a `const TouchData&` or nothing.
    template <class Owner, class Callback>
    static void on(TouchEventType type, Owner* owner, Callback callback) {
        if (Instance) Instance->Callbacks(type).Add(owner, std::move(callback));
    }

    template <class Method>
    static void off(TouchEventType type, const Tracked* owner, Method method) {
        if (Instance) Instance->Callbacks(type).Remove(owner, method);
    }

    /// Whether the tracked finger is still on the screen. One that lifts over a button sends no End.
    bool IsFingerDown() const { return fingerDown; }

    void Describe(Fields& fields) override;

private:
    static constexpr int kNoFinger = -1;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void OnFinger(const FingerEvent& event);
    void FingerDown(const FingerEvent& event);
    void Begin(int finger, Vec2 point);
    void FingerMoved(const FingerEvent& event);
    void FingerUp(const FingerEvent& event);
    TouchData Sample() const;
    Signal<const TouchData&>& Callbacks(TouchEventType type) { return callbacks.at(static_cast<std::size_t>(type)); }

    std::array<Signal<const TouchData&>, 3> callbacks;
    int fingerId = kNoFinger;
    bool fingerDown = false;
    bool hasMoved = false;
    bool onUiElement = false;  ///< The last finger to go down went down on a button, and has not left it for a run.
    int buttonFinger = kNoFinger;
    Vec2 buttonPoint{0};  ///< Where that finger went down.
    Vec2 startPoint{0};
    Vec2 anchorPoint{0};
    Vec2 position{0};
    Vec2 positionLastFrame{0};
};

}  // namespace sh
