/*
 * Turns experience into levels and sees that a level-up is granted even if the game stops in
 * between. AddExperience stores the new amount, and when it crosses the next threshold,
 * CrossThreshold may hold it back or call RequestLevelUp. This marks the level-up as owed and asks
 * for the focus, on which Grant starts the ceremony. The mark is cleared only when the ceremony's
 * rewards are recorded on disk, and OnStart asks again if it is still set. The remaining methods
 * read levels, ranks and icons from the experience table.
 */
#include "game/player/progress/experience_manager.h"

#include <limits>
#include <ranges>
#include <utility>

#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/session/game_handler.h"
#include "game/screens/hud/level_up_ui.h"
#include "game/screens/tutorial/tutorial_event_manager.h"

namespace sh {
namespace {

/// Seconds after a level-up in which neither an interstitial nor another level-up starts.
constexpr float kCalmAfterLevelUp = 5;
constexpr int kMostStars = 3;
constexpr std::int64_t kMostExperience = std::numeric_limits<int>::max();

}  // namespace

SH_DATA_ASSET(ExperienceDataSO);
SH_COMPONENT(ExperienceManager);

void ExperienceData::Describe(Fields& fields) {
    fields.Required("mainTitle", mainTitle).Required("title", title).Required("experienceNeeded", experienceNeeded);
    fields.Optional("bonusCash", bonusCash).Optional("bonusCash2", bonusCash2).Optional("icon", icon);
}

void ExperienceDataSO::Check(Problems& problems) {
    if (experienceData.empty() || experienceData.front().experienceNeeded != 0) {
        problems.Add(Origin(), "the first level must need no experience");
    }
    // Finds the first neighbours that do not strictly rise, such as 100 and 100. GetLevel relies
    // on the order, and GetProgressToNextLevel would divide by zero between equal rows.
    if (std::ranges::adjacent_find(experienceData, std::greater_equal(), &ExperienceData::experienceNeeded) !=
        experienceData.end()) {
        problems.Add(Origin(), "each level must need more experience than the one before");
    }
}

void ExperienceManager::Describe(Fields& fields) {
    fields.Required("experienceDataSO", experienceDataSO);
    fields.Optional("expPerMoney", expPerMoney).Optional("defaultIcon", defaultIcon);
}

void ExperienceManager::OnCreate() {
    Instance = this;
    for (ExperienceData& row : experienceDataSO->experienceData) row.bonusCash2.Init();
}

void ExperienceManager::OnStart() {
    lastLevel = GetLevel();
    // The stored experience already includes the level that is owed, so the current level is the
    // one to ask for, not the next.
    if (GameHandler::Instance->commonLevelStats->IsLevelUpOwed()) RequestLevelUp(lastLevel);
    // A ceremony held again after a restart holds a focus of its own.
    Hub::on<HubEvent::LevelUpEnd>(this, [this] {
        if (focusId >= 0) FocusHandler::Instance->ReleaseFocus(std::exchange(focusId, -1));
    });
}

void ExperienceManager::AddExperience(std::int64_t experience) {
    if (lastLevel < 0) {
        Log::Error("lastLevel is less than 0");
        lastLevel = GetLevel();
    }
    const int before = GetExperience();
    const int nextLevel = GetLevel(before) + 1;
    // Capped before the addition so that the sum cannot overflow 64 bits; the clamp below then
    // brings it into the range of an int and keeps a loss from going under 0.
    const std::int64_t gain = std::min(experience, kMostExperience);
    auto current = static_cast<int>(std::clamp<std::int64_t>(before + gain, 0, kMostExperience));
    if (nextLevel <= GetMaxLevel() && current >= Row(nextLevel).experienceNeeded) {
        current = CrossThreshold(nextLevel, before, current);
    }
    GameHandler::Instance->commonLevelStats->SetExperience(current);
    Hub::emit<HubEvent::ExperienceChange>(current);
}

/// Asks for the level-up unless something holds it back, and answers the experience to store.
int ExperienceManager::CrossThreshold(int newLevel, int before, int after) {
    const int need = Row(newLevel).experienceNeeded;
    if (TutorialEventManager::Instance && !TutorialEventManager::Instance->IsTutorialCompletedForLevel()) {
        Hub::emit<HubEvent::TutorialIncomplete>();
        // One point short of the threshold: if the next level needs 100, 90 plus 30 is stored as
        // 99, and later gains stay there until the tutorial is done.
        return need - 1;
    }
    // During this pause a gain that would cross the threshold is dropped whole: 90 plus 30 stays
    // 90.
    if (levelUpAfter > Time::Now()) return before;
    if (requestedToLevelUp) return need;
    RequestLevelUp(newLevel);
    return after;
}

void ExperienceManager::RequestLevelUp(int newLevel) {
    if (std::exchange(requestedToLevelUp, true)) return;
    // Noted before the focus is asked for, since the focus can be delayed and the game may end
    // before Grant runs.
    GameHandler::Instance->commonLevelStats->SetLevelUpOwed(true);
    FocusHandler::Instance->RequestDelayableFocus(
        FocusHandler::HoldFocusUntilReleased([self = Ref(this), newLevel] { self->Grant(newLevel); }, requestedFocusId),
        kCalmAfterLevelUp);
}

void ExperienceManager::Grant(int newLevel) {
    // Cleared before the ceremony starts, so that a further level-up can be requested while it
    // runs. Its focus is kept in focusId, apart from requestedFocusId, which the next request uses
    // again.
    requestedToLevelUp = false;
    lastLevel = newLevel;
    focusId = requestedFocusId;
    // The global level goes before every restaurant's record, so it is never behind what they say was granted.
    DataHandler::Instance->SetData(DataType::GlobalLevel, GetGlobalLevel() + 1);
    // The ceremony writes what it owes at once. Until that is on the disk, the restaurant's record goes on owing the
    // level-up, which a next start would grant again: a file that cannot be written meanwhile, or a kill, never
    // leaves the level without its rewards.
    Hub::emit<HubEvent::LevelUpStart>(newLevel);
    if (LevelUpUI::IsOwedOnDisk()) return NoteGranted();
    Run(NoteGrantedOnceRewardsAreSaved());
}

Routine ExperienceManager::NoteGrantedOnceRewardsAreSaved() {
    co_await Until([] { return LevelUpUI::IsOwedOnDisk(); });
    // A level-up asked for meanwhile is owed in the same record.
    if (!requestedToLevelUp) NoteGranted();
}

void ExperienceManager::NoteGranted() {
    GameHandler::Instance->commonLevelStats->SetLevelUpOwed(false);
    GameHandler::Instance->commonLevelStats->SaveNow();
}

int ExperienceManager::GetExperience() const {
    return GameHandler::Instance->commonLevelStats->GetExperience();
}

int ExperienceManager::GetLevel(int experience) const {
    // Searches from the top for the first row that is within reach. With needs of 0, 100 and 250,
    // an experience of 120 fails at 250 and gives level 1. As the first row needs 0, only a
    // negative experience gets past the loop.
    for (int level = GetMaxLevel(); level >= 0; --level) {
        if (Row(level).experienceNeeded <= experience) return level;
    }
    Log::Error("Experience is not found: {}", experience);
    return 0;
}

int ExperienceManager::GetGlobalLevel() const {
    return DataHandler::Instance->GetInt(DataType::GlobalLevel);
}

bool ExperienceManager::CheckLevel(int level, Log::Level severity) const {
    if (level >= 0 && level <= GetMaxLevel()) return true;
    Log::Write(severity, fmt::format("Level is out of range: {}", level));
    return false;
}

int ExperienceManager::GetExperienceNeededForLevel(int level) const {
    return CheckLevel(level, Log::Level::Error) ? Row(level).experienceNeeded : 0;
}

int ExperienceManager::GetExperienceToNextLevel(int level) const {
    if (!CheckLevel(level, Log::Level::Error) || level == GetMaxLevel()) return 0;
    return Row(level + 1).experienceNeeded - Row(level).experienceNeeded;
}

float ExperienceManager::GetProgressToNextLevel() const {
    // The last level has no next one, and the division below would be by 0. With needs of 100 and
    // 250, an experience of 120 gives 20 / 150, about 0.13.
    if (IsMaxLevel()) return 1;
    const int earned = GetExperience() - Row(GetLevel()).experienceNeeded;
    return static_cast<float>(earned) / static_cast<float>(GetExperienceToNextLevel());
}

std::int64_t ExperienceManager::GetBonusCash(int experience) const {
    return Row(GetLevel(experience)).bonusCash2;
}

Image ExperienceManager::GetIcon(int level) const {
    return CheckLevel(level, Log::Level::Warning) && Row(level).icon ? Row(level).icon : defaultIcon;
}

Image ExperienceManager::GetLastIcon(int level) const {
    if (!CheckLevel(level, Log::Level::Warning)) return defaultIcon;
    while (level > 0 && !Row(level).icon) --level;
    // Either a row with an icon or level 0 is reached by now; if that has none either, GetIcon
    // answers the default.
    return GetIcon(level);
}

int ExperienceManager::FirstLevelOfRank(int level) const {
    const auto& table = GetExperienceData();
    return static_cast<int>(std::ranges::find(table, Row(level).mainTitle, &ExperienceData::mainTitle) - table.begin());
}

int ExperienceManager::GetMainTitleIndex() const {
    int rank = 0;
    // Counts the changes of title below the current rank. With the titles A, A, B, B, C, level 3
    // starts at the first B, level 2, and meets one change on the way down, so its rank is 1.
    for (int level = FirstLevelOfRank(GetLevel()); level > 0; --level) {
        if (Row(level).mainTitle != Row(level - 1).mainTitle) ++rank;
    }
    return rank;
}

int ExperienceManager::GetTitleIndex() const {
    return GetLevel() - FirstLevelOfRank(GetLevel());
}

int ExperienceManager::GetTitleAmount(int level) const {
    if (!CheckLevel(level, Log::Level::Error)) return 0;
    const int first = FirstLevelOfRank(level);
    // Runs on to the first row with another title or past the table's end. In A, A, B, B, C, level
    // 3 has first 2 and end 4, so its rank holds 2 levels.
    int end = first;
    while (end <= GetMaxLevel() && Row(end).mainTitle == Row(first).mainTitle) ++end;
    return end - first;
}

int ExperienceManager::GetStarAmount() const {
    const auto ahead = GetExperienceData() | std::views::drop(GetLevel() + 1);
    // Each level of the same rank still ahead costs a star: in a rank of three levels the first
    // shows 1 star, the second 2 and the last 3.
    return kMostStars - static_cast<int>(std::ranges::count(ahead, GetMainTitle(), &ExperienceData::mainTitle));
}

std::string ExperienceManager::ExportExperienceData() const {
    std::string text = "ExperienceData\nMainTitle;Title;ExperienceNeeded;BonusCash;\n";
    for (const ExperienceData& row : GetExperienceData()) {
        // A table without the older form of the bonus would otherwise show none at all.
        const std::int64_t bonus = row.bonusCash != 0 ? row.bonusCash : row.bonusCash2.resolvedValue;
        text += fmt::format("{};{};{};{};\n", row.mainTitle, row.title, row.experienceNeeded, bonus);
    }
    return text;
}

}  // namespace sh
