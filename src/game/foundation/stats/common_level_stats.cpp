/*
 * Turns a restaurant's authored economy and saved progress into the values that callers read.
 * Initialize has to run first: it resolves the income rows, then fills the record from the faked
 * data or through LoadData, which turns to LoadLegacy when nothing is stored. Later changes go
 * into that record and are stored at once.
 */
#include "game/foundation/stats/common_level_stats.h"

#include "game/foundation/core/authoring.h"
#include "game/foundation/saving/data_handler.h"
#include "game/player/progress/experience_manager.h"

namespace sh {

SH_DATA_ASSET(CommonLevelStats);

void CommonLevelStatsData::Describe(Fields& fields) {
    fields.Optional("priceModifier", priceModifier).Optional("rewardModifier", rewardModifier);
    fields.Optional("idleIncomeMultiplierModifier", idleIncomeMultiplierModifier);
    fields.Optional("idleIncomePriceModifier", idleIncomePriceModifier);
    fields.Optional("idleIncomePriceBase", idleIncomePriceBase);
    fields.Optional("idleIncomeMultiplierMax", idleIncomeMultiplierMax);
    fields.Optional("incomePerMinute", incomePerMinute).Optional("incomePerMinute2", incomePerMinute2);
    fields.Optional("lastRestaurantInGame", lastRestaurantInGame);
}

void CommonLevelStatsData::ConvertIdleIncome() {
    constexpr float kOldUnit = 300;
    incomePerMinute2.clear();
    // The quotient becomes a relative value, so an old income of 600 turns into 2, which a reward
    // modifier of 30 resolves to 60.
    for (const float income : incomePerMinute) incomePerMinute2.emplace_back(income / kOldUnit);
}

void CommonLevelSavedData::Describe(Fields& fields) {
    fields.Optional("firstOpen", firstOpen).Optional("level", level).Optional("title", title);
    fields.Optional("experience", experience).Optional("tutorialStepIndex", tutorialStepIndex);
    fields.Optional("idleIncomeMultiplierLevel", idleIncomeMultiplierLevel).Optional("levelUpOwed", levelUpOwed);
}

// Level, tutorial step and multiplier level must lie between 0 and 999,999; experience has no
// upper bound here.
bool CommonLevelSavedData::IsSound() const {
    constexpr int kBeyondAnyTable = 1'000'000;
    const auto isIndex = [](int value) { return value >= 0 && value < kBeyondAnyTable; };
    return experience >= 0 && isIndex(level) && isIndex(tutorialStepIndex) && isIndex(idleIncomeMultiplierLevel);
}

void CommonLevelStats::Describe(Fields& fields) {
    StatAsset::Describe(fields);
    fields.Required("statsData", statsData).Optional("useFakeData", useFakeData).Optional("fakedData", fakedData);
}

void CommonLevelStats::Check(Problems& problems) {
    StatAsset::Check(problems);
    if (statsData.rewardModifier < 1) problems.Add(Origin(), "rewardModifier must be at least 1");
    if (statsData.incomePerMinute2.empty()) problems.Add(Origin(), "incomePerMinute2 needs at least one row");
    // Such a row takes its amount from the current income, which it would itself help to define.
    if (std::ranges::any_of(statsData.incomePerMinute2, &Reward::IsIncomeBased)) {
        problems.Add(Origin(), "a row of incomePerMinute2 cannot itself be based on the income");
    }
}

void CommonLevelStats::Initialize() {
    // Passing the modifier avoids asking the game handler for that of the current scene. Resolving
    // starts from the authored amounts, so a second run does not compound.
    for (Reward& income : statsData.incomePerMinute2) income.Init(statsData.rewardModifier);
    if (useFakeData && IsAuthoring()) {
        // Level and title keep their defaults here until SetExperience derives them.
        UseRecord({.experience = fakedData.experience,
                   .tutorialStepIndex = fakedData.tutorialStepIndex,
                   .idleIncomeMultiplierLevel = fakedData.idleIncomeMultiplierLevel});
    } else {
        LoadData();
    }
}

// Needs an experience manager in the scene. Level and title are derived before the single save, so
// the stored record holds three values that agree.
void CommonLevelStats::SetExperience(int experience) {
    savedData.experience = experience;
    savedData.level = ExperienceManager::Instance->GetLevel(experience);
    savedData.title = ExperienceManager::Instance->GetTitle(experience);
    SaveData();
}

double CommonLevelStats::GetIdleIncomeMultiplier() const {
    // With a modifier of 1.1, level 0 gives 1 and level 2 gives 1.21; a maximum of 50 takes over
    // from level 42.
    const float grown = std::pow(static_cast<float>(statsData.idleIncomeMultiplierModifier),
                                 static_cast<float>(savedData.idleIncomeMultiplierLevel));
    return std::min<double>(statsData.idleIncomeMultiplierMax, grown);
}

void CommonLevelStats::UpgradeIdleIncome() {
    ++savedData.idleIncomeMultiplierLevel;
    SaveData();
}

std::optional<CommonLevelSavedData> CommonLevelStats::LoadLegacy() const {
    const DataHandler& data = *DataHandler::Instance;
    const int experience = data.GetInt(DataType::Experience);
    // No experience counts as no older progress, and LoadData then starts a fresh record.
    if (experience <= 0) return std::nullopt;
    return CommonLevelSavedData{.experience = experience,
                                .tutorialStepIndex = data.GetInt(DataType::TutorialStepIndex)};
}

}  // namespace sh
