/*
 * Watches the connection in one endless routine and freezes the game while it is lost. A failed
 * check must first outlast `StaysOffline`, and only then does `BlockUntilOnline` stop time and
 * show the notice. The `blocking` flag tells `OnDestroy` whether time still has to be released.
 */
#include "game/screens/menus/internet_blocker_ui.h"

#include "engine/tween/tween.h"
#include "engine/ui/ui_document.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ui.h"
#include "game/foundation/views/view_handler.h"

namespace sh {
SH_COMPONENT(InternetBlockerUI);

namespace {

constexpr const char* kViewName = "InternetBlocker";
constexpr float kStartDelay = 3;
constexpr float kOutageGrace = 1;
constexpr float kOutagePoll = 3;
constexpr float kBlockedPoll = 0.5f;

bool IsOnline() {
    return PemvarHandler::Instance->IsConnectedToInternet();
}

}  // namespace

void InternetBlockerUI::Describe(Fields& fields) {
    fields.Optional("initialCheckDelay", initialCheckDelay)
        .Optional("pollingInterval", pollingInterval)
        .Optional("connectionDownToBlock", connectionDownToBlock);
}

void InternetBlockerUI::OnStart() {
    blockerRoot = Get<UiDocument>()->Root()->Require("InternetBlockerScreen");
    blockerRoot->Hide();
    // `IsOnline` uses the handler without a check, so the watch does not start without one.
    if (!DataHandler::Settings().noInternetBlockerScreen && PemvarHandler::Instance) Run(Watch());
}

void InternetBlockerUI::OnDestroy() {
    // The time scale outlives the scene.
    if (blocking) Time::SetScale(1);
}

Routine InternetBlockerUI::Watch() {
    co_await Seconds(kStartDelay + initialCheckDelay);
    while (true) {
        // The second wait is entered only if the first check fails; while online, the loop goes
        // straight to its pause.
        if (!IsOnline() && co_await StaysOffline()) co_await BlockUntilOnline();
        co_await Seconds(pollingInterval);
    }
}

Task<bool> InternetBlockerUI::StaysOffline() {
    co_await Seconds(kOutageGrace);
    // With a limit of 15, `outage` runs 0, 3, 6 up to 15, which is not yet above it, and 18 ends
    // the wait. With the grace second that makes 19 s offline.
    for (float outage = 0; !IsOnline(); outage += kOutagePoll) {
        if (outage > connectionDownToBlock) co_return true;
        co_await Seconds(kOutagePoll);
    }
    co_return false;
}

Routine InternetBlockerUI::BlockUntilOnline() {
    PemvarHandler::Instance->SendCustomEvent("InternetBlocker");
    ViewHandler::Instance->OpenView(kViewName, OverlayType::Dark, true);
    blockerRoot->Show();
    blocking = true;
    const Tween spinnerTween = Ui::Instance->SpinSpinner(blockerRoot->Require("Spinner"), -1, true);
    do {
        // Set each time round, because advert pacing lets time run again when a new session begins.
        Time::SetScale(0);
        // Waits in real time, because scaled time stands still here and the wait would not end.
        co_await RealSeconds(kBlockedPoll);
    } while (!IsOnline());

    spinnerTween.Kill();
    blocking = false;
    Time::SetScale(1);
    blockerRoot->Hide();
    ViewHandler::Instance->CloseView(kViewName);
}

}  // namespace sh
