/*
 * Runs a queue of focus requests from one endless routine, which awaits each granted request
 * before it takes the next. When the queue is empty it enters default focus and looks again every
 * frame. A held focus is tracked by id: it is waiting from its creation until its turn, then
 * holding until released. Trailing delays are counted apart from the queue, and hold back only
 * delayable requests and interstitials.
 */
#include "game/foundation/focus/focus_handler.h"

#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/input/touch_handler.h"

namespace sh {

SH_COMPONENT(FocusHandler);

namespace {

/// Counts on across scenes, so that an id kept from an earlier one never names a hold of this one.
struct FocusIds : System {
    int nextId = 0;
};

}  // namespace

void FocusHandler::OnStart() {
    TouchHandler::on(TouchEventType::Began, this, &FocusHandler::OnTouchBegan);
    TouchHandler::on(TouchEventType::End, this, &FocusHandler::OnTouchEnded);
    Run(HandleRequests());
}

void FocusHandler::RequestFocus(FocusRoutine routine, float delayAfter, bool controllable, bool enterAble,
                                bool blockInterstitial) {
    Log::Info("Requesting focus");
    focusRequests.push_back({std::move(routine), delayAfter, controllable, enterAble, blockInterstitial});
}

void FocusHandler::RequestDelayableFocus(FocusRoutine routine, float holdAfter, bool controllable, bool enterAble,
                                         bool blockInterstitial) {
    const Request request{std::move(routine), holdAfter, controllable, enterAble, blockInterstitial};
    // It joins the back of the queue only when the delays are over, behind requests made in the
    // meantime.
    Run(Util::WaitUntil([this] { return !IsDelayed(); }, [this, request] { focusRequests.push_back(request); }));
}

FocusRoutine FocusHandler::HoldFocusUntilReleased(std::function<void()> callback, int& id) {
    id = Use<FocusIds>().nextId++;
    // Registered before the routine is even queued, so that a release can cancel it at any time
    // before its turn.
    Instance->waitingFocuses.insert(id);
    FocusRoutine routine([id, callback = std::move(callback)] { return Instance->Hold(id, callback); });
    routine.holdId = id;
    return routine;
}

void FocusHandler::ReleaseFocus(int id) {
    Log::Info("Releasing focus {}", id);
    // Both sets are tried, because the caller does not know whether the focus was granted yet.
    if (holdingFocuses.erase(id) + waitingFocuses.erase(id) == 0) {
        Log::Warning("FocusHandler: Releasing focus that was not held {}", id);
    }
}

void FocusHandler::SetFlags(bool controllable, bool enterAble) {
    if (defaultFocus) return Log::Error("FocusHandler: Setting controllable while in default focus");
    Announce(controllable, enterAble);
}

Routine FocusHandler::HandleRequests() {
    while (true) {
        // Requests that follow each other are served without default focus in between, so the
        // controls do not flash on.
        while (!focusRequests.empty()) {
            Request request = std::move(focusRequests.front());
            // Taken off before the wait, as the running request may queue others.
            focusRequests.pop_front();
            if (!IsCancelled(request)) co_await Grant(std::move(request));
        }
        if (!defaultFocus) EnterDefaultFocus();
        co_await NextFrame();
    }
}

// Only held focuses can be cancelled; a request without a `holdId` always gets its turn.
bool FocusHandler::IsCancelled(const Request& request) const {
    return request.routine.holdId && !waitingFocuses.contains(*request.routine.holdId);
}

Routine FocusHandler::Grant(Request request) {
    blockInterstitial = request.blockInterstitial;
    // Emitted while `IsDefaultFocus()` still returns true.
    if (defaultFocus) OnDefaultFocusEnd.Emit();
    Announce(request.controllable, request.enterAble);
    defaultFocus = false;
    try {
        co_await request.routine.make();
    } catch (const std::exception& error) {
        // The request ends here, and the player gets the controls back.
        ReportFault("focus request", error.what());
        // A callback that throws inside `Hold` leaves its id here, and the next hold would be
        // reported as overlapping.
        holdingFocuses.clear();
    }
    if (request.delayAfter > 0) StartDelay(request.delayAfter);
}

Routine FocusHandler::Hold(int id, std::function<void()> callback) {
    // Released after `IsCancelled` was checked, for instance by a listener of `Announce`, so the
    // callback must not run.
    if (waitingFocuses.erase(id) == 0) co_return;
    if (!holdingFocuses.empty()) Log::Warning("FocusHandler: Holding focus started while already holding focus");
    // Held before the callback runs, which may itself release it.
    holdingFocuses.insert(id);
    callback();
    co_await Until([this, id] { return !holdingFocuses.contains(id); });
}

void FocusHandler::EnterDefaultFocus() {
    defaultFocus = true;
    blockInterstitial = false;
    Announce(true, true);
    OnDefaultFocusStart.Emit();
}

// The two flags are passed on but not stored, so a late listener learns them only at the next
// change.
void FocusHandler::Announce(bool controllable, bool enterAble) const {
    OnFocusChanged.Emit();
    OnControllableChanged.Emit(controllable);
    OnEnterChanged.Emit(enterAble);
}

void FocusHandler::StartDelay(float seconds) {
    // Delays may overlap. With 3 seconds started at 0 and again at 1, the first end lowers the
    // count to 1 in silence, and the second, at 4, emits.
    ++delays;
    After(seconds, [this] {
        if (--delays == 0) OnFocusChanged.Emit();
    });
}

void FocusHandler::OnTouchBegan() {
    if (!defaultFocus) ++touchCount;
}

void FocusHandler::OnTouchEnded() {
    // A skip needs a touch that also began outside default focus. A finger that was steering when
    // the request came was not counted, so lifting it skips nothing.
    if (!defaultFocus && touchCount > 0) Hub::emit<HubEvent::SkipClicked>();
    touchCount = std::max(touchCount - 1, 0);
}

}  // namespace sh
