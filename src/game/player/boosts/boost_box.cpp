/*
 * Takes a box from its pad to its removal. Entering closes the pad and hands the box to
 * `onEnterAction`; `Dissapear` starts a routine that waits until the pad is free, closes it if
 * nobody entered, and destroys the object after its exit effect.
 */
#include "game/player/boosts/boost_box.h"

#include "engine/audio/feedback.h"
#include "engine/render/model.h"
#include "engine/render/virtual_camera.h"

namespace sh {
namespace {

/// Seconds that its exit effect gets before the box is destroyed.
constexpr float kExitDuration = 1.4f;

}  // namespace

SH_COMPONENT(BoostBox);
SH_COMPONENT(MoneyBox);

void BoostBox::Describe(Fields& fields) {
    fields.Required("enterZone", enterZone).Required("focusCamera", focusCamera);
    fields.Optional("countdownRenderer", countdownRenderer).Optional("onStartFeedback", onStartFeedback);
    fields.Optional("hideZonesFeedback", hideZonesFeedback).Optional("onExitFeedback", onExitFeedback);
}

void BoostBox::OnCreate() {
    if (!countdownRenderer) countdownRenderer = Get<Model>();
}

void BoostBox::OnStart() {
    if (onStartFeedback) onStartFeedback->Play();
}

void BoostBox::OnEnter() {
    // A box whose time is up can still be entered while `Vanish` waits for the pad. Stopping that
    // routine keeps the box until `Dissapear` is called again.
    vanishing.Stop();
    entered = true;
    CloseZone();
    if (onEnterAction) onEnterAction(this);
}

void BoostBox::CloseZone() {
    enterZone->Disable();
    if (hideZonesFeedback) hideZonesFeedback->Play();
}

void BoostBox::Dissapear() {
    vanishing = Run(Vanish());
}

Routine BoostBox::Vanish() {
    co_await Until([this] { return !enterZone->IsInUse(); });
    // Entering has already closed the zone, and a second call would replay its feedback.
    if (!entered) CloseZone();
    if (onExitFeedback) onExitFeedback->Play();
    Owner().Destroy(kExitDuration);
}

void BoostBox::SetCountdown(float value) {
    if (countdownRenderer) countdownRenderer->value = value;
}

void MoneyBox::Describe(Fields& fields) {
    BoostBox::Describe(fields);
    fields.Optional("type", type);
}

}  // namespace sh
