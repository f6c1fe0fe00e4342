/*
 * Keeps the day's missions, counts game events towards them and deals out a new set when the day
 * is over. Every event becomes a `Report`, which `Apply` offers to two lists: today's
 * `missionTrackers`, and `persistingTrackers`, which remember what the player owns across sets.
 * The saved list is restored only after a delay, and until then `dailyTimer` is empty, which also
 * holds back saving and resetting. New and restored missions then take over the values of the
 * lasting list.
 */
#include "game/screens/missions/mission_manager.h"

#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/session/game_handler.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/missions/mission_ui.h"

namespace sh {

SH_COMPONENT(MissionManager);

namespace {

/// Which rewards have been handed over.
constexpr RecordKind kTrackersRecord{"missions-daily-trackers-<Restaurant>", SaveOrder::Place::AfterWallet};

/// By then the locks, pads and stations have reported what the player already owns.
constexpr float kRestoreDelay = 1.5f;
constexpr float kPollInterval = 1;

std::string TrackerKey() {
    return "missions-daily-trackers-" + GameHandler::RestaurantName();
}

int CurrentLevel() {
    return ExperienceManager::Instance->GetLevel();
}

std::int64_t SecondsSinceMidnight() {
    // Shifts the clock to local time and takes off the whole local days, so 6:00 in the morning
    // gives 21600.
    const auto localTime = static_cast<std::int64_t>(std::floor(Time::UnixSeconds())) + Time::UtcOffset();
    return localTime - Time::LocalDay() * Timer::kSecondsPerDay;
}

/// Whether a mission is about what the player owns, which outlasts the day, rather than what they do.
bool IsLasting(const MissionItem& item) {
    // Unlocking and hiring ask for an amount but have a target, so they last; serving and earning
    // do not.
    return item.UseTargetType() || item.UseToLevel();
}

template <class Enum>
std::string WordFor(const std::map<Enum, std::string>& words, Enum value) {
    // A missing or empty entry falls back to the name of the enum value.
    const auto found = words.find(value);
    return found != words.end() && !found->second.empty() ? found->second : std::string(EnumName(value));
}

}  // namespace

void MissionManager::Describe(Fields& fields) {
    fields.Optional("firstLevelForMissions", firstLevelForMissions);
    fields.Optional("firstDailyMissions", firstDailyMissions).Optional("randomDailyMissions", randomDailyMissions);
    fields.Optional("missionTypeStrings", missionTypeStrings).Optional("missionTargetStrings", missionTargetStrings);
    fields.Optional("missionItemTypeStrings", missionItemTypeStrings)
        .Optional("persistingTrackers", persistingTrackers);
}

// The lasting rows are made on creation, so that they are in place when locks and pads report what
// is already owned.
void MissionManager::OnCreate() {
    Instance = this;
    AddPersistingTrackers(firstDailyMissions);
    AddPersistingTrackers(randomDailyMissions);
}

void MissionManager::AddPersistingTrackers(const std::vector<Ref<MissionItemsSO>>& sets) {
    for (const Ref<MissionItemsSO>& set : sets) {
        for (const MissionItem& item : set->items) {
            const auto tracks = [&](const MissionTracker& row) { return item.Matches(row.missionItem); };
            // Missions that match share one row, whichever set they come from. As goals are not
            // compared, "unlock 2" and "unlock 5" of the same target read the same value.
            if (IsLasting(item) && std::ranges::none_of(persistingTrackers, tracks)) {
                persistingTrackers.push_back({.missionItem = item});
            }
        }
    }
}

void MissionManager::OnStart() {
    Hub::on<HubEvent::MoneyChange>(this, &MissionManager::OnMoneyChange);
    After(kRestoreDelay, [this] { RestoreTrackers(); });
    Run(TryShowMissions());
    Hub::on<HubEvent::SaveData>(this, &MissionManager::Save);
    Hub::on<HubEvent::LevelUpStart>(this, &MissionManager::OnLevelUp);
}

bool MissionManager::Report::Concerns(const MissionTracker& tracker) const {
    const MissionItem& mission = tracker.missionItem;
    // A part that the report leaves empty sets no condition: a session event without a target
    // reaches missions whatever their target field holds.
    return mission.missionType == type && (!target || mission.missionTargetType == target) &&
           (!item || mission.itemType == item);
}

void MissionManager::AddSessionEvent(MissionType type, ItemType itemType) {
    Count({.type = type, .item = itemType}, 1);
}

void MissionManager::AddSessionEvent(MissionType type, std::int64_t amount) {
    Count({type}, amount);
}

void MissionManager::AddEvent(MissionType type, MissionTargetType targetType) {
    Count({type, targetType}, 1);
}

void MissionManager::AddEvent(MissionType type, MissionTargetType targetType, ItemType itemType) {
    Count({type, targetType, itemType}, 1);
}

void MissionManager::AddEventWithLevel(MissionType type, int newLevel) {
    Reach({type}, newLevel);
}

void MissionManager::AddEventWithLevel(MissionType type, MissionTargetType targetType, int newLevel) {
    Reach({type, targetType}, newLevel);
}

void MissionManager::AddEventWithLevel(MissionType type, MissionTargetType targetType, ItemType itemType,
                                       int newLevel) {
    Reach({type, targetType, itemType}, newLevel);
}

void MissionManager::Count(const Report& report, std::int64_t amount) {
    // Adds up, but stops at `kLargestAmount`.
    Apply(report, [amount](std::int64_t& value) { value = std::min(value + amount, kLargestAmount); });
}

void MissionManager::Reach(const Report& report, int level) {
    // Keeps the highest level, so repeated or late reports do no harm: after 3, a report of 2
    // leaves 3.
    Apply(report, [level](std::int64_t& value) { value = std::max<std::int64_t>(value, level); });
}

void MissionManager::Apply(const Report& report, const std::function<void(std::int64_t&)>& change) {
    const auto concerned = [&report](const MissionTracker& tracker) { return report.Concerns(tracker); };
    // In each list only the first match is changed. Before the restore this list is empty, so
    // early reports reach just the lasting rows and are copied over later.
    if (const auto daily = std::ranges::find_if(missionTrackers, concerned); daily != missionTrackers.end()) {
        change(daily->currentValue);
        MissionUI::Instance->UpdateMissionTracker(daily - missionTrackers.begin());
    }
    if (const auto lasting = std::ranges::find_if(persistingTrackers, concerned); lasting != persistingTrackers.end()) {
        change(lasting->currentValue);
    }
}

void MissionManager::OnMoneyChange(std::int64_t total) {
    // The first announcement is the total that was loaded, and no gain.
    if (const std::optional<std::int64_t> before = std::exchange(lastMoney, total)) {
        // The sign chooses the mission type and the difference is the amount: from 500 to 350 is
        // 150 spent. An unchanged total adds 0.
        AddSessionEvent(total > *before ? MissionType::GetMoney : MissionType::SpendMoney, std::abs(total - *before));
    }
}

void MissionManager::OnLevelUp() {
    const auto startsHere = [](const Ref<MissionItemsSO>& set) { return set->levelNeeded == CurrentLevel(); };
    // New missions come early only if a guided set begins at exactly this level and the present
    // ones are done.
    if (AllCurrentMissionsCompleted() && std::ranges::any_of(firstDailyMissions, startsHere)) ResetDailyQuests();
}

bool MissionManager::AllCurrentMissionsCompleted() const {
    // An empty list counts as completed; `ResetDailyQuests` still refuses to act before the
    // restore.
    return std::ranges::all_of(missionTrackers, &MissionTracker::IsCompleted);
}

bool MissionManager::MarkCollected(std::size_t index) {
    // The old value tells whether the reward was already taken, so a second call returns false and
    // nothing is paid twice on its word. The first call saves at once.
    if (std::exchange(missionTrackers.at(index).collected, true)) return false;
    Save();
    return true;
}

Routine MissionManager::TryShowMissions() {
    // One completed mission is enough to show the missions below the required level. With an empty
    // list the level alone decides.
    while (std::ranges::none_of(missionTrackers, &MissionTracker::IsCompleted) &&
           CurrentLevel() < firstLevelForMissions) {
        co_await Seconds(kPollInterval);
    }
    MissionUI::Instance->ShowMissions();
}

void MissionManager::RestoreTrackers() {
    // The day's turn neither pays nor is paid: what the missions handed over is in their own record.
    dailyTimer.emplace("dailyMissions-" + GameHandler::RestaurantName(), true, SaveOrder::Place::BeforeWallet)
        .SetCountdown(Timer::kSecondsPerDay);
    // A timer without a record starts with the elapsed part of the day already gone, so that it
    // ends at local midnight: at 18:00, 6 hours remain.
    if (!dailyTimer->IsExisting()) dailyTimer->MoveTime(SecondsSinceMidnight());
    LoadTrackers();
    // Despite its name this keeps the loaded list if the day is still running, and then only shows
    // and saves it.
    SetNewMissions();
    Run(HandleDailyTimer());
}

void MissionManager::LoadTrackers() {
    using Trackers = decltype(missionTrackers);
    missionTrackers = GameSaver::Load<Trackers>(TrackerKey()).value_or(Trackers{});
    // One unsound tracker discards the whole list, and `SetNewMissions` then deals a new one.
    if (!std::ranges::all_of(missionTrackers, &MissionTracker::IsSound)) missionTrackers.clear();
    for (MissionTracker& tracker : missionTrackers) tracker.missionItem.rewardValue2.Init();
    // What the player owns by now replaces the saved values of lasting missions.
    CopyFromPersistingTrackers();
}

Routine MissionManager::HandleDailyTimer() {
    while (true) {
        // Catches the end of the day while the game is running.
        if (dailyTimer->IsCountdownFinished()) SetNewMissions();
        MissionUI::Instance->RefreshDailyTimer(dailyTimer->GetCountdownRemaining());
        co_await Seconds(kPollInterval);
    }
}

void MissionManager::ResetDailyQuests() {
    if (!dailyTimer) return;
    missionTrackers.clear();
    // Moving the timer by a full day makes its countdown finished, which sends
    // `AssignMissionItemsSO` down the path of a new day. There it is aligned again, so the next
    // change still comes at midnight.
    dailyTimer->MoveTime(Timer::kSecondsPerDay);
    SetNewMissions();
}

void MissionManager::SetNewMissions() {
    AssignMissionItemsSO();
    MissionUI::Instance->SetMissionTrackers(missionTrackers);
    Save();
}

void MissionManager::AssignMissionItemsSO() {
    // A finished day always brings a new set. During the day a list that has missions is kept, and
    // an empty one is filled without touching the timer.
    if (dailyTimer->IsCountdownFinished()) {
        dailyTimer->ResetAndResume();
        dailyTimer->MoveTime(SecondsSinceMidnight());
    } else if (!missionTrackers.empty()) {
        return;
    }
    CreateNewTrackers(ChooseMissionSO().Get());
    CopyFromPersistingTrackers();
}

Ref<MissionItemsSO> MissionManager::ChooseMissionSO() const {
    const int level = CurrentLevel();
    const auto levelOf = [](const Ref<MissionItemsSO>& set) { return set->levelNeeded; };
    const auto withinReach = [level](std::vector<Ref<MissionItemsSO>> sets) {
        std::erase_if(sets, [level](const Ref<MissionItemsSO>& set) { return set->levelNeeded > level; });
        return sets;
    };

    // Guided sets apply until the level has passed the last of them. With sets for levels 2, 3 and
    // 5, level 4 is still guided and gets the set for 3, while level 6 draws from the random pool.
    // Level 1 is guided too but has no set within reach, so it also goes to the pool.
    const bool stillGuided =
        std::ranges::any_of(firstDailyMissions, [level](int needed) { return needed >= level; }, levelOf);
    if (const auto guided = withinReach(firstDailyMissions); stillGuided && !guided.empty()) {
        return std::ranges::max(guided, {}, levelOf);
    }
    if (const auto pool = withinReach(randomDailyMissions); !pool.empty()) return Random::Pick(pool);
    Log::Error("No mission found for level {}", level);
    // The last resort ignores the level. Without any guided set the result is null, which
    // `CreateNewTrackers` turns into an empty list.
    return firstDailyMissions.empty() ? nullptr : firstDailyMissions.front();
}

void MissionManager::CreateNewTrackers(const MissionItemsSO* set) {
    missionTrackers.clear();
    if (!set) return;
    // Taken by value, so that `Init` works on the tracker's own reward and leaves the shared asset
    // as it is.
    for (MissionItem item : set->items) {
        item.rewardValue2.Init();
        missionTrackers.push_back({.missionItem = item});
    }
}

void MissionManager::CopyFromPersistingTrackers() {
    for (MissionTracker& tracker : missionTrackers) {
        const auto lasting = std::ranges::find_if(persistingTrackers, [&](const MissionTracker& row) {
            return tracker.missionItem.Matches(row.missionItem);
        });
        // A mission may thus begin partly or wholly done: with two helpers already hired, its
        // count starts at 2. Without a matching row the value stays.
        if (lasting != persistingTrackers.end()) tracker.currentValue = lasting->currentValue;
    }
}

void MissionManager::Save() {
    // Before the restore the list is empty, and must not replace the stored one.
    if (!dailyTimer) return;
    // A tracker that is collected has paid its reward, which is in the wallet or on its way there.
    GameSaver::Store(kTrackersRecord, TrackerKey(), missionTrackers);
    // Saved together with the list, so that both belong to the same day when they are loaded.
    dailyTimer->Save();
}

std::string MissionManager::GetVerb(const MissionItem& item) {
    return WordFor(Instance->missionTypeStrings, item.missionType);
}

std::string MissionManager::GetTarget(const MissionItem& item) {
    // Money missions use neither target nor item, and would otherwise end up with an empty text.
    if (item.IsMoneyMission()) return "Money";
    const std::string target =
        item.UseTargetType() ? WordFor(Instance->missionTargetStrings, item.missionTargetType) : "";
    const std::string kind = item.UseItemType() ? WordFor(Instance->missionItemTypeStrings, item.itemType) : "";
    // The space is added only between two words; with one of them missing, the sum is simply the
    // other.
    return target.empty() || kind.empty() ? target + kind : target + " " + kind;
}

}  // namespace sh
