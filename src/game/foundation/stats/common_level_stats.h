#pragma once

#include <string>
#include <vector>

#include "game/foundation/stats/price.h"
#include "game/foundation/stats/stat_base.h"

namespace sh {

/// A restaurant's authored economy.
struct CommonLevelStatsData {
    double priceModifier = 30;   ///< Multiplies every relative `Price`.
    double rewardModifier = 30;  ///< Multiplies every relative `Reward`, and divides the experience that money earns.
    double idleIncomeMultiplierModifier = 1.1f;  ///< Growth of the idle-income multiplier with each upgrade.
    double idleIncomePriceModifier = 1.2f;
    double idleIncomePriceBase = 500;
    double idleIncomeMultiplierMax = 50;
    std::vector<float> incomePerMinute;    ///< The older form of the income table.
    std::vector<Reward> incomePerMinute2;  ///< Idle income by level.
    bool lastRestaurantInGame = false;

    void Describe(Fields& fields);

    /// For authors: replaces the income table by one made from its older form.
    void ConvertIdleIncome();
};

/// The player's progress in a restaurant.
struct CommonLevelSavedData {
    bool firstOpen = true;
    int level = 0;
    std::string title;
    int experience = 0;
    int tutorialStepIndex = 0;
    int idleIncomeMultiplierLevel = 0;
    /// A level-up was asked for and not yet granted. Kept beside the experience, so that a game that ends before the
    /// level-up grants it at the next start rather than have the level without it.
    bool levelUpOwed = false;

    void Describe(Fields& fields);
    bool IsSound() const;
};

/// One restaurant's economy and progress. Every setter saves.
class CommonLevelStats : public StatBase<CommonLevelSavedData> {
public:
    CommonLevelStatsData statsData;
    bool useFakeData = false;  ///< Starts from `fakedData` in place of the save; see `IsAuthoring`.
    CommonLevelSavedData fakedData;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// Resolves the income table with this restaurant's own modifier and loads the record. Any scene may call it.
    void Initialize();

    double GetPriceModifier() const { return statsData.priceModifier; }
    double GetRewardModifier() const { return statsData.rewardModifier; }
    const std::vector<Reward>& GetIncomePerMinute() const { return statsData.incomePerMinute2; }
    bool IsLastRestaurantInGame() const { return statsData.lastRestaurantInGame; }

    int GetExperience() const { return savedData.experience; }
    int GetLevel() const { return savedData.level; }
    const std::string& GetPromotionTitle() const { return savedData.title; }
    /// Also stores the level and title that the scene's experience manager gives for it.
    void SetExperience(int experience);

    int GetTutorialStepIndex() const { return savedData.tutorialStepIndex; }
    void SetTutorialStepIndex(int index) { SetAndSave(&CommonLevelSavedData::tutorialStepIndex, index); }

    bool IsFirstOpen() const { return savedData.firstOpen; }
    void SetFirstOpen(bool firstOpen) { SetAndSave(&CommonLevelSavedData::firstOpen, firstOpen); }

    bool IsLevelUpOwed() const { return savedData.levelUpOwed; }
    void SetLevelUpOwed(bool owed) { SetAndSave(&CommonLevelSavedData::levelUpOwed, owed); }

    double GetIdleIncomeMultiplier() const;
    double GetIdleIncomeMultiplierMax() const { return statsData.idleIncomeMultiplierMax; }
    std::int64_t GetIdleIncomeMultiplierLevel() const { return savedData.idleIncomeMultiplierLevel; }
    void UpgradeIdleIncome();

private:
    std::optional<CommonLevelSavedData> LoadLegacy() const override;
};

}  // namespace sh
