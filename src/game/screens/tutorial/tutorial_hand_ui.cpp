/*
 * Keeps each condition for the hand in a flag, and lets Refresh work out the result anew whenever
 * one changes. Only a new player gets the subscriptions and the timer; for others a single Refresh
 * hides the hand. Once completed is set, nothing resets it, so the hand stays away as long as this
 * component lives.
 */
#include "game/screens/tutorial/tutorial_hand_ui.h"

#include "engine/ui/ui_document.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/input/touch_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/swipe_renderer.h"
#include "game/screens/tutorial/tutorial_event_manager.h"

namespace sh {

SH_COMPONENT(TutorialHandUI);

namespace {

constexpr float kShowDelay = 2;
constexpr int kLastStepWithHand = 4;

}  // namespace

void TutorialHandUI::Describe(Fields& fields) {
    fields.Required("swipeRenderer", swipeRenderer).Required("tutorialHandRenderingRoot", tutorialHandRenderingRoot);
    fields.Optional("moveTimeToComplete", moveTimeToComplete).Optional("showBeforeGlobalLevel", showBeforeGlobalLevel);
}

void TutorialHandUI::OnStart() {
    screen = Get<UiDocument>()->Root()->Require("TutorialHandScreen");
    Refresh();
    if (!IsPlayerNew()) return;

    const auto setControls = [this](bool disabled) {
        controlsDisabled = disabled;
        Refresh();
    };
    Hub::on<HubEvent::EnableControls>(this, [=] { setControls(false); });
    Hub::on<HubEvent::DisableControls>(this, [=] { setControls(true); });
    FocusHandler::Instance->OnControllableChanged.Add(this, [this](bool value) {
        controllable = value;
        Refresh();
    });
    // From the start, so that the hand does not come up under the finger of a player who has set off already.
    TouchHandler::on(TouchEventType::Began, this, &TutorialHandUI::OnTouchBegan);
    TouchHandler::on(TouchEventType::End, this, &TutorialHandUI::OnTouchEnded);
    After(kShowDelay, [this] {
        due = true;
        Refresh();
    });
}

bool TutorialHandUI::IsPlayerNew() const {
    // The step limit is inclusive and the level limit is not: with the default of 5, index 4 at
    // level 4 still counts as new, but index 5 or level 5 does not. Refresh asks again each time,
    // so progress during play also ends the hand.
    return TutorialEventManager::GetTutorialIndex() <= kLastStepWithHand &&
           DataHandler::Instance->GetInt(DataType::GlobalLevel) < showBeforeGlobalLevel;
}

void TutorialHandUI::OnTouchBegan() {
    startTime = Time::Now();
    touching = true;
    Refresh();
}

void TutorialHandUI::OnTouchEnded() {
    // An end without a beginning does not count. With the default of 3 seconds, a one-second touch
    // brings the hand back, while one of 3 seconds completes the lesson.
    if (std::exchange(touching, false) && Time::Now() - startTime >= moveTimeToComplete) completed = true;
    Refresh();
}

void TutorialHandUI::Refresh() {
    const bool shown = due && !touching && controllable && !controlsDisabled && !completed && IsPlayerNew();
    screen->SetDisplay(shown);
    tutorialHandRenderingRoot->SetActive(shown);
    if (shown) {
        swipeRenderer->StartTweening();
    } else {
        swipeRenderer->StopTweening();
    }
}

}  // namespace sh
