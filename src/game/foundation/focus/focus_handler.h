#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>

#include "game/foundation/core/singleton.h"

namespace sh {

/// Makes the routine for which a focus lasts. The focus handler runs it, so whatever it belongs to must outlive it.
struct FocusRoutine {
    template <std::convertible_to<std::function<Routine()>> Factory>
    FocusRoutine(Factory factory) : make(std::move(factory)) {}

    std::function<Routine()> make;
    std::optional<int> holdId;  ///< Set for a held focus.
};

/// Decides who has the game's attention. Menus, camera shots and speeches ask for focus and get it one at a time, in
/// order. In between, the game is in default focus: the player can steer and enter zones.
///
/// A menu is best served by a `FocusHold`.
class FocusHandler : public SingletonMonoBehavior<FocusHandler> {
public:
    /// Any change of focus, and the end of the last trailing delay.
    Signal<> OnFocusChanged;
    /// Whether the player may steer.
    Signal<bool> OnControllableChanged;
    /// Whether zones may be entered.
    Signal<bool> OnEnterChanged;
    Signal<> OnDefaultFocusEnd;
    Signal<> OnDefaultFocusStart;

    /// Queues a request. For `delayAfter` seconds after its end, interstitials and delayable requests still wait.
    void RequestFocus(FocusRoutine routine, float delayAfter = 0, bool controllable = false, bool enterAble = false,
                      bool blockInterstitial = true);
    /// Queues it once no trailing delay is pending. `holdAfter` is its own trailing delay.
    void RequestDelayableFocus(FocusRoutine routine, float holdAfter = 0, bool controllable = false,
                               bool enterAble = false, bool blockInterstitial = true);

    /// A focus that calls `callback` when it is granted and lasts until `id` is released.
    static FocusRoutine HoldFocusUntilReleased(std::function<void()> callback, int& id);
    /// Ends a held focus, or cancels one that has not been granted yet.
    void ReleaseFocus(int id);

    /// Changes what the running request allows.
    void SetFlags(bool controllable, bool enterAble);

    bool IsDefaultFocus() const { return defaultFocus; }
    bool IsDelayed() const { return delays > 0; }
    bool ShouldBlockInterstitials() const { return blockInterstitial || IsDelayed(); }

private:
    struct Request {
        FocusRoutine routine;
        float delayAfter;
        bool controllable;
        bool enterAble;
        bool blockInterstitial;
    };

    void OnStart() override;
    Routine HandleRequests();
    Routine Grant(Request request);
    Routine Hold(int id, std::function<void()> callback);
    bool IsCancelled(const Request& request) const;
    void EnterDefaultFocus();
    void Announce(bool controllable, bool enterAble) const;
    void StartDelay(float seconds);
    void OnTouchBegan();
    void OnTouchEnded();

    std::deque<Request> focusRequests;
    std::set<int> waitingFocuses;
    std::set<int> holdingFocuses;
    bool defaultFocus = false;
    bool blockInterstitial = false;
    int delays = 0;
    int touchCount = 0;
};

}  // namespace sh
