#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace sh {

/// What both ways of pacing adverts do alike: tickets, rewarded adverts, and the course of one advert break.
class AdvertPacing : public Component {
public:
    /// Hears whether the reward was earned; may be empty.
    using RewardCallback = std::function<void(bool)>;

    float afterTutorialEventInterstitialMinimumDelay = 10;
    float afterBlockingFocusInterstitialMinimumDelay = 3;

    void Describe(Fields& fields) override;

    /// Earns a reward with an ad ticket, or else by showing an advert. `callback` runs once, unless `listener` is gone.
    virtual void UseRewarded(std::string_view location, Ref<const Tracked> listener, RewardCallback callback);
    /// Like `UseRewarded`, without looking at tickets.
    void ShowRewarded(std::string_view location, Ref<const Tracked> listener, RewardCallback callback);

    /// Runs one break: the countdown, the player's choice and the advert. `callback` runs when the game goes on.
    void ShowInterstitial(std::function<void()> callback = {});

    /// Restarts the pacing routine, with no interstitial for at least `delay` seconds.
    virtual void StartHandling(float delay) = 0;
    /// Stops the pacing routine and abandons a countdown or break screen.
    void StopHandling();
    virtual void SwitchForcedAds(bool state) = 0;
    virtual void SwitchBanner(bool state);

protected:
    /// How a break led back to the game.
    enum class BreakKind { Plain, TappedThrough, Rewarded };

    struct Break {
        BreakKind kind = BreakKind::Plain;
        int reward = 0;
        std::function<void()> callback;
        bool afterAdvert = false;  ///< The services showed the break's interstitial and have just closed it.
    };

    static bool AreForcedAdsOn();

    /// Subscribes to what holds interstitials back: tutorial events, rewarded adverts and blocking focuses.
    void WatchForInterruptions();
    /// Runs one break and waits for its end.
    Routine TakeBreak();
    /// Saves, then hands the break's interstitial to the services; without the bridge it is over at once.
    void PlayInterstitial(const Break& taken);
    /// Lets time run again and pays the break's reward.
    void Resume(const Break& taken);
    void EmitMark();

    /// The delay with which pacing restarts after an interruption that asks for at least `minimum`.
    virtual float DelayAfterInterruption(float minimum) const { return minimum; }
    /// The player has chosen and nothing stands in the way: leads to `PlayInterstitial` or `FinishBreak`.
    virtual void ContinueBreak(const Break& taken) = 0;
    virtual void FinishBreak(const Break& taken) = 0;

    RoutineHandle pacing;
    int markCount = 0;
    bool showingInterstitial = false;
    bool showingRewarded = false;

private:
    void OnDestroy() override;
    void OnFocusChanged();
    void OnBreakChosen(const Break& taken);

    bool onRewarded = false;
    bool onBlockingFocus = false;
};

}  // namespace sh
