#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/core/singleton.h"
#include "game/foundation/focus/focus_hold.h"
#include "game/screens/hud/reward_offer.h"

namespace sh {

class CommonLevelStats;
class TipJar;

/// Works out the income of all restaurants, and offers what they earned while the player was away.
class IdleEarningsUI : public SingletonMonoBehavior<IdleEarningsUI> {
public:
    float maxMinutesForIncome = 240;
    float minimumTimeAwayMinutes = 10;
    std::vector<Ref<CommonLevelStats>> otherCommonLevelStats;  ///< The scene's own is counted once, also if listed.
    Ref<TipJar> tipJar;                                        ///< Gets a third of the earnings on top.

    /// The income of the whole game.
    double GetIdleIncomePerMinute() const;

    /// One restaurant's income per minute at its saved level; 0 until it has any experience.
    static double GetIncomeFromStats(const CommonLevelStats& stats);

    /// Rounds down to tens.
    static std::int64_t RoundIncome(double income);

    /// Notes that the player is in the game now, unless that would wipe out an absence that has not been paid for.
    void SaveTimestamp();

    /// Opens the pop-up if the time since then has earned anything.
    void CheckForIdleIncome();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void OnPause(bool /*paused*/) override { offer.CutShort(); }

    void Stamp();
    std::int64_t EarningsWhileAway() const;
    void CollectMoney();

    Ref<Element> root;
    FocusHold focus;
    RewardOffer offer;
    double lastSavedTime = 0;
    bool absenceChecked = false;  ///< Since the scene opened or the game last went to the background.
    std::int64_t tipJarShare = 0;
};

}  // namespace sh
