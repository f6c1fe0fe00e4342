#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/ui/image.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/stats/price.h"

namespace sh {

/// One level of a restaurant.
struct ExperienceData {
    std::string mainTitle;  ///< The rank, which consecutive levels share.
    std::string title;
    int experienceNeeded = 0;  ///< The total at which the level begins.
    int bonusCash = 0;         ///< The older form of the bonus; only the export reads it.
    Reward bonusCash2;         ///< Paid on reaching the level.
    Image icon;

    void Describe(Fields& fields);
};

/// A restaurant's level table, in ascending order from a row that needs no experience.
class ExperienceDataSO : public DataAsset {
public:
    std::vector<ExperienceData> experienceData;

    void Describe(Fields& fields) override { fields.Required("experienceData", experienceData); }
    void Check(Problems& problems) override;
};

/// Adds the restaurant's experience, asks for level-ups, and answers every question about levels and titles.
class ExperienceManager : public SingletonMonoBehavior<ExperienceManager> {
public:
    Ref<ExperienceDataSO> experienceDataSO;
    int expPerMoney = 10;  ///< Experience for one unit of money, before the division by the reward modifier.
    Image defaultIcon;

    void Describe(Fields& fields) override;

    /// Crossing a threshold asks for the focus, and the level-up is granted when its turn comes. An open tutorial step
    /// holds the experience just below the threshold.
    void AddExperience(std::int64_t experience);
    /// Asks for the level-up to `newLevel`, unless one is asked for already. For a level that was reached in a game
    /// that ended before it was granted.
    void RequestLevelUp(int newLevel);
    /// Gains that would cross a threshold are dropped for this many seconds.
    void DelayLevelUp(float duration) { levelUpAfter = Time::Now() + duration; }

    int GetExperience() const;
    int GetLevel(int experience) const;
    int GetLevel() const { return GetLevel(GetExperience()); }
    int GetMaxLevel() const { return static_cast<int>(GetExperienceData().size()) - 1; }
    bool IsMaxLevel() const { return GetLevel() == GetMaxLevel(); }
    /// The level-ups of all restaurants together.
    int GetGlobalLevel() const;

    int GetExperienceNeededForLevel(int level) const;
    int GetExperienceLimit(int level) const { return GetExperienceNeededForLevel(level); }
    /// The size of the level's span; 0 for the last.
    int GetExperienceToNextLevel(int level) const;
    int GetExperienceToNextLevel() const { return GetExperienceToNextLevel(GetLevel()); }
    float GetProgressToNextLevel() const;

    const std::string& GetMainTitle(int experience) const { return Row(GetLevel(experience)).mainTitle; }
    const std::string& GetMainTitle() const { return GetMainTitle(GetExperience()); }
    const std::string& GetTitle(int experience) const { return Row(GetLevel(experience)).title; }
    const std::string& GetTitle() const { return GetTitle(GetExperience()); }
    std::int64_t GetBonusCash(int experience) const;

    Image GetIcon(int level) const;
    /// The icon of the nearest level at or below `level` that has one.
    Image GetLastIcon(int level) const;

    /// The number of the current rank, from 0.
    int GetMainTitleIndex() const;
    /// The place of the current title within its rank, from 0.
    int GetTitleIndex() const;
    /// The number of levels in the rank of `level`.
    int GetTitleAmount(int level) const;
    int GetTitleAmount() const { return GetTitleAmount(GetLevel()); }
    /// 1, 2 and 3 in a rank of three levels.
    int GetStarAmount() const;

    const std::vector<ExperienceData>& GetExperienceData() const { return experienceDataSO->experienceData; }
    /// The level table as semicolon-separated text, for a file named `kExportFile`.
    std::string ExportExperienceData() const;
    static constexpr std::string_view kExportFile = "ExportedDataExp.csv";

private:
    void OnCreate() override;
    void OnStart() override;

    ExperienceData& Row(int level) const { return experienceDataSO->experienceData.at(level); }
    bool CheckLevel(int level, Log::Level severity) const;
    int FirstLevelOfRank(int level) const;
    int CrossThreshold(int newLevel, int before, int after);
    void Grant(int newLevel);
    Routine NoteGrantedOnceRewardsAreSaved();
    void NoteGranted();

    int lastLevel = -1;  ///< At the last level-up, or at the first frame.
    double levelUpAfter = 0;
    bool requestedToLevelUp = false;
    int requestedFocusId = -1;
    int focusId = -1;  ///< Of the level-up on screen; the next may be asked for before it ends.
};

}  // namespace sh
