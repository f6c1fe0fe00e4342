#pragma once

#include "game/foundation/stats/price.h"
#include "game/player/boosts/boost_box_manager.h"

namespace sh {

class Label;
class ObjectPooler;

/// Runs the money boxes, which pay some minutes of idle income as a burst of pieces or as a rain.
/// A rain whose countdown was cut short comes at the next visit.
class MoneyBoxManager : public BoostBoxManager {
public:
    BoostSpawnManager::BoosterSettings ownSchedule;  ///< Counts only in a build with `noSmartMoneyboxSpawn`.
    Vec3 loginLocation{0};                           ///< Where a notification's free box appears.
    float idleIncomTime = 60;                        ///< The minutes of idle income in a box.
    Reward maxAmountForMaxPieces;                    ///< The amount from which a burst has all its pieces.
    Ref<ObjectPooler> moneyPooler;

    MoneyBoxManager() { saveDataId = "moneyBoxManager"; }

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// Brings a box that opens without an advert, unless one is out already.
    void SpawnFree();

private:
    void OnStart() override;

    void SpawnBox(Vec3 spawnLocation) override;
    void RefreshMenu() override;
    std::string AdvertPlacement() const override;
    void GrantReward() override { CollectMoney(); }

    MoneyBox& Box() const { return *activeBox->Get<MoneyBox>(); }
    void CollectMoney();
    int PieceLimit(std::int64_t amount) const;
    Routine RainMoney(std::int64_t amount);
    void ResumeRain();
    /// Ends as the first pieces fall.
    Routine CountDownToRain(std::int64_t amount);

    void TryToStart();
    Routine HandleSpawn();
    Routine SpawnAtClosestSpot();

    Ref<Label> amountLabel;
    bool started = false;
};

}  // namespace sh
