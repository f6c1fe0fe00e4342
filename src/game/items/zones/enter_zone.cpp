/*
 * Turns a player's stay in the trigger into at most one call of Enter. Arrival starts a coroutine
 * that adds up standing time frame by frame and shows it as the fill; leaving clears the fill and
 * stops the coroutine. The control events and Enable and Disable decide whether an arrival counts,
 * while the focus handler only holds up the filling.
 */
#include "game/items/zones/enter_zone.h"

#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/world/proximity_switches.h"

namespace sh {
namespace {

/// A player who gets control back on a pad does not count as arriving.
constexpr float kReopenDelay = 0.1f;

}  // namespace

SH_COMPONENT(EnterZone);

void EnterZone::Describe(Fields& fields) {
    fields.Optional("targetObject", targetObject)
        .Optional("cooldownDuration", cooldownDuration)
        .Optional("triggerDuration", triggerDuration)
        .Optional("stationaryPlayerRequired", stationaryPlayerRequired)
        .Optional("enterCollider", enterCollider)
        .Optional("enterZoneRenderer", enterZoneRenderer);
}

// Enable and Disable call this too, so they work on a pad whose OnCreate has not run yet. Parts
// already set are kept.
void EnterZone::FindParts() {
    if (!enterCollider) enterCollider = Get<Collider>();
    if (!enterZoneRenderer) enterZoneRenderer = Get<Model>();
}

void EnterZone::OnCreate() {
    FindParts();
    if (!enterCollider) Log::Error("enterCollider is null");
    if (!targetObject) targetObject = Owner();
    enterAble = targetObject->Get<IEnterAble>();
    if (!enterAble) Log::Warning("enterAble is null");
}

void EnterZone::OnStart() {
    if (!FocusHandler::Instance) return;
    FocusHandler::Instance->OnEnterChanged.Add(this, [this](bool enterable) { focusEnterAble = enterable; });
}

void EnterZone::OnEnable() {
    Hub::on<HubEvent::DisableControls>(this, &EnterZone::OnControlsDisabled);
    Hub::on<HubEvent::EnableControls>(this, &EnterZone::OnControlsEnabled);
    // The hub is not heard while the component is off, so the event that returns the controls may
    // have been missed.
    disabledControls = false;
    SetFill(0);
}

void EnterZone::OnDisable() {
    Hub::off<HubEvent::DisableControls>(this, &EnterZone::OnControlsDisabled);
    Hub::off<HubEvent::EnableControls>(this, &EnterZone::OnControlsEnabled);
}

void EnterZone::OnControlsDisabled() {
    // A pending reopening would otherwise clear the flag although the controls are gone again.
    reopening.Stop();
    disabledControls = true;
}

void EnterZone::OnControlsEnabled() {
    reopening.Stop();
    reopening = After(kReopenDelay, [this] { disabledControls = false; });
}

void EnterZone::Disable() {
    FindParts();
    if (enterCollider) enterCollider->SetEnabled(false);
    SetFill(0);
    disabled = true;
    // Ends the loop in Fill at its next pass.
    inUse = false;
}

void EnterZone::Enable() {
    FindParts();
    disabled = false;
    if (enterCollider) enterCollider->SetEnabled(true);
}

void EnterZone::Enter() {
    if (tutorialEventCallback) tutorialEventCallback();
    if (enterAble) enterAble->OnEnter();
}

void EnterZone::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || !IsAccepting()) return;
    OnPlayerEnterd.Emit();
    inUse = true;
    filling.Stop();
    filling = Run(Fill(other.Owner()));
}

void EnterZone::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    OnPlayerExited.Emit();
    inUse = false;
    SetFill(0);
    lastExitTime = Time::Now();
    filling.Stop();
}

Routine EnterZone::Fill(Ref<Object> player) {
    float stood = 0;
    while (inUse) {
        // A player who returns 0.4 seconds after leaving waits 0.6 more at a cooldown of 1,
        // without having to step off again.
        if (focusEnterAble && Time::Now() > lastExitTime + cooldownDuration) {
            const bool still = Util::IsSamePlace(player->Position(), lastPlayerPosition);
            // Movement only pauses the count; the time already stood is kept.
            if (still || !stationaryPlayerRequired) stood += Time::Delta();
            lastPlayerPosition = player->Position();
            // A duration of zero fills the pad at once and avoids the division.
            const float fill = triggerDuration > 0 ? stood / triggerDuration : 1;
            SetFill(Clamp01(fill));
            if (fill >= 1) co_return Enter();
        }
        co_await NextFrame();
    }
}

void EnterZone::SetFill(float fill) {
    if (enterZoneRenderer) enterZoneRenderer->value = fill;
}

}  // namespace sh
