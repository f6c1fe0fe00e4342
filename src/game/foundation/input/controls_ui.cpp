/*
 * Turns touch events into the picture of a joystick, a ring with a centre that is pulled towards
 * the finger. A move past the threshold marks the finger as down and places both parts; each frame
 * then shows them only while the finger is down and the focus handler allows steering. Lifting the
 * finger changes just the flag, so the parts keep their last place unseen.
 */
#include "game/foundation/input/controls_ui.h"

#include "engine/ui/ui_document.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/input/touch_handler.h"
#include "game/foundation/views/ui.h"

namespace sh {

SH_COMPONENT(ControlsUI);

namespace {

// The ring is authored round the panel's bottom left corner, and these translations count from there.
const Vec2 kOffPanel{-10000, 0};
const Vec2 kStaticPlace{180, -140};

// Turns pixels into a share of the screen and then into panel units. Y changes sign, because
// translations count downwards: the middle of the screen becomes half the panel's width and minus
// half its height.
Vec2 ToTranslation(Vec2 pixels) {
    return pixels / Use<Input>().screenSize * Panel::kSize * Vec2(1, -1);
}

}  // namespace

void ControlsUI::Describe(Fields& fields) {
    fields.Optional("showJoystick", showJoystick).Optional("moveThreshold", moveThreshold);
    fields.Optional("maxJoystickPullVisual", maxJoystickPullVisual).Optional("staticJoystick", staticJoystick);
}

void ControlsUI::OnStart() {
    joystickEdge = Get<UiDocument>()->Root()->Require("JoystickEdge");
    joystickCenter = joystickEdge->Require("JoystickCenter");
    joystickEdge->SetTranslate(kOffPanel);
    joystickEdge->SetDisplay(showJoystick && !Ui::HidesForAds());

    FocusHandler::Instance->OnControllableChanged.Add(this, [this](bool value) { isControllable = value; });
    TouchHandler::on(TouchEventType::Move, this, &ControlsUI::HandleTouchMove);
    TouchHandler::on(TouchEventType::End, this, &ControlsUI::HandleTouchEnd);
}

void ControlsUI::OnUpdate() {
    // Also covers a touch that ended without `HandleTouchEnd` being called.
    if (!TouchHandler::Instance->IsFingerDown()) fingerDown = false;
    joystickEdge->SetOpacity(fingerDown && isControllable ? 1 : 0);
}

void ControlsUI::End() {
    TouchHandler::off(TouchEventType::Move, this, &ControlsUI::HandleTouchMove);
    TouchHandler::off(TouchEventType::End, this, &ControlsUI::HandleTouchEnd);
    joystickEdge->Hide();
}

void ControlsUI::HandleTouchMove(const TouchData& touch) {
    // Measured from where the touch began: with a threshold of 4, a distance of 4 is ignored and 5
    // counts.
    if (glm::distance(touch.startPosition, touch.currentPosition) <= moveThreshold) return;
    fingerDown = true;
    SetJoystick(touch);
}

void ControlsUI::SetJoystick(const TouchData& touch) {
    // Stands before the check of `showJoystick`, so that the first movement is announced even with
    // the joystick hidden.
    if (std::exchange(firstMove, false)) Hub::emit<HubEvent::StartMoving>();
    if (!showJoystick) return;

    const Vec2 origin = TouchHandler::Instance->followingJoystick ? touch.anchorPosition : touch.startPosition;
    joystickEdge->SetTranslate(staticJoystick ? kStaticPlace : ToTranslation(origin));

    // The pull counts from the touch's origin even when the ring is drawn at its static place.
    const Vec2 pull = touch.currentPosition - origin;
    const float longestPull = maxJoystickPullVisual * Use<Input>().screenSize.x;
    // On a screen 1000 pixels wide, a share of 0.12 allows 120: a pull of 300 is drawn as 120, and
    // one of 50 stays.
    joystickCenter->SetTranslate(ToTranslation(Normalized(pull) * std::min(glm::length(pull), longestPull)));
}

}  // namespace sh
