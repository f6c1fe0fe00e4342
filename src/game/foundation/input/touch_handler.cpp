/*
 * Turns raw finger events into Began, Move and End signals for one tracked finger. The event
 * handlers send Began and End at once but only record movement; OnUpdate then emits at most one
 * Move a frame, however many arrived. A press on a button stays silent until it travels beyond a
 * tap, when Begin starts it as a normal touch.
 */
#include "game/foundation/input/touch_handler.h"

#include "engine/ui/panel.h"
#include "game/foundation/views/ui.h"

namespace sh {

SH_COMPONENT(TouchHandler);

namespace {

float ScreenWidth() {
    return Use<Input>().screenSize.x;
}

bool IsOnButton(const FingerEvent& event) {
    return Ui::IsOverlappingUi(event.position, true);
}

}  // namespace

void TouchHandler::Describe(Fields& fields) {
    fields.Optional("followingJoystick", followingJoystick).Optional("maxAnchorDistance", maxAnchorDistance);
}

void TouchHandler::OnEnable() {
    Use<Input>().onFinger.Add(this, &TouchHandler::OnFinger);
}

void TouchHandler::OnDisable() {
    Use<Input>().onFinger.RemoveAll(this);
    fingerDown = false;
}

void TouchHandler::OnUpdate() {
    if (fingerDown && hasMoved && !onUiElement) {
        TouchData touch = Sample();
        if (followingJoystick) {
            const float leash = maxAnchorDistance * ScreenWidth();
            if (glm::distance(position, anchorPoint) > leash) {
                // Drags the anchor along the line to the finger until it is one leash behind. On a
                // screen 1000 wide with a distance of 0.07 the leash is 70: a finger 100 right of
                // the anchor pulls it 30 right, and relativeAnchorDelta.x becomes 0.07.
                anchorPoint = position - Normalized(position - anchorPoint) * leash;
            }
            touch.anchorPosition = anchorPoint;
            touch.relativeAnchorDelta = (position - anchorPoint) / ScreenWidth();
        }
        Callbacks(TouchEventType::Move).Emit(touch);
    }
    // Must come after Sample, which measures relativeDelta from it; updated even in frames without
    // a Move.
    positionLastFrame = position;
}

void TouchHandler::OnFinger(const FingerEvent& event) {
    switch (event.kind) {
        case FingerEvent::Kind::Down: return FingerDown(event);
        case FingerEvent::Kind::Move: return FingerMoved(event);
        case FingerEvent::Kind::Up: return FingerUp(event);
    }
}

void TouchHandler::FingerDown(const FingerEvent& event) {
    hasMoved = false;
    onUiElement = IsOnButton(event);
    if (!onUiElement) return Begin(event.finger, event.position);
    buttonFinger = event.finger;
    buttonPoint = event.position;
}

void TouchHandler::Begin(int finger, Vec2 point) {
    if (fingerId == kNoFinger) startPoint = point;
    fingerId = finger;
    fingerDown = true;
    anchorPoint = position = positionLastFrame = point;
    Callbacks(TouchEventType::Began)
        .Emit({.startPosition = startPoint, .currentPosition = startPoint, .screenPosition = point});
}

void TouchHandler::FingerMoved(const FingerEvent& event) {
    // The screens let go of a press that travels this far, so a thumb that starts a run on a button runs.
    if (onUiElement && event.finger == buttonFinger && Panel::IsBeyondTap(buttonPoint, event.position)) {
        onUiElement = false;
        // Begin sets fingerId, so the check below passes and the distance already travelled counts
        // in the next Move.
        Begin(event.finger, buttonPoint);
    }
    if (event.finger != fingerId) return;
    position = event.position;
    hasMoved = true;
}

void TouchHandler::FingerUp(const FingerEvent& event) {
    // Cleared before the button check, so Moves stop even when the finger lifts over a button.
    if (event.finger == fingerId) fingerDown = false;
    if (!onUiElement && !IsOnButton(event)) {
        if (event.finger != fingerId) return;
        fingerId = kNoFinger;
        position = event.position;
        Callbacks(TouchEventType::End).Emit(Sample());
    }
    onUiElement = false;
}

TouchData TouchHandler::Sample() const {
    return {.startPosition = startPoint,
            .currentPosition = position,
            .relativeTotalDelta = (position - startPoint) / ScreenWidth(),
            .relativeDelta = (position - positionLastFrame) / ScreenWidth(),
            .screenPosition = position};
}

}  // namespace sh
