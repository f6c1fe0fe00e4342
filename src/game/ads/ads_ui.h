#pragma once

#include <functional>

#include "engine/tween/tween.h"
#include "game/foundation/core/singleton.h"

namespace sh {

class AdsButton;
class Element;
class Label;

/// The screen side of an advert break: a countdown over the running game, then the lunch-break screen with its choice
/// between an interstitial and a rewarded advert. It shows no interstitial itself.
class AdsUI : public SingletonMonoBehavior<AdsUI> {
public:
    /// Hears the money that the break has earned.
    using BreakCallback = std::function<void(int)>;

    float interstitialCountdownDuration = 5;
    bool useRewardedInterstitials = false;  ///< Whether tapping through the break screen pays its reward.
    int idleIncomeTime = 10;                ///< The minutes of income that this reward is worth.
    int useFrequency = 1;                   ///< The break screen opens after every so many countdowns.
    bool disableBlockerScreen = true;

    void Describe(Fields& fields) override;

    /// Calls `onShow` when the countdown ends, and later one of the others: `callback` when there is no break screen,
    /// `callbackBlockerINT` when the player taps through it, `callbackRV` when the rewarded advert is over.
    void DoCountdown(std::function<void()> onShow, BreakCallback callback, BreakCallback callbackBlockerINT,
                     BreakCallback callbackRV);
    /// Abandons a countdown or an open break screen.
    void Interrupt();

private:
    void OnStart() override;
    void Check(Problems& problems) override;

    void ShowTimeLeft(float seconds);
    bool TakeTurnAtBreakScreen();
    void OpenBreakScreen();
    void CloseBreakScreen();
    void OnTap();
    void OnRewardButton();
    void OnRewardedOver(int reward);
    /// Locks the choice in and fades to black.
    void FadeOutThen(std::function<void()> next);

    Ref<Element> countdownPanel;
    Ref<Element> ring;
    Ref<Label> durationLabel;
    Ref<Element> breakScreen;
    Ref<Element> tapHint;
    Ref<Label> interstitialRewardLabel;
    Ref<AdsButton> rewardButton;

    Tween countdown;
    RoutineHandle hintDelay;
    BreakCallback callbackForInterstitial;
    BreakCallback callbackForInterstitialRV;
    int blockerScreenInvokedInSession = 0;
    bool adStarting = false;
};

}  // namespace sh
