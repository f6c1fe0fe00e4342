#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/saving/timer.h"
#include "game/screens/missions/mission_item.h"

namespace sh {

/// A restaurant's daily missions: picks the day's set, advances it from what the game reports, and renews it at local
/// midnight. A scene may have none, so reporters test `Instance` first.
class MissionManager : public SingletonMonoBehavior<MissionManager> {
public:
    int firstLevelForMissions = 0;  ///< From here on the screen shows even while no mission is complete.
    std::vector<Ref<MissionItemsSO>> firstDailyMissions;   ///< Guided sets for the first levels.
    std::vector<Ref<MissionItemsSO>> randomDailyMissions;  ///< The pool for later levels.

    // Display words. Whatever has none is shown by its name.
    std::map<MissionType, std::string> missionTypeStrings;
    std::map<MissionTargetType, std::string> missionTargetStrings;
    std::map<ItemType, std::string> missionItemTypeStrings;

    /// What has been unlocked, hired and upgraded, whatever the day's set. Never saved: each scene start reports it all
    /// again. Every such mission of the sets above gets a row here by itself.
    std::vector<MissionTracker> persistingTrackers;

    void Describe(Fields& fields) override;

    // Each report goes to the first of the day's missions that agrees in all that the report names.

    /// Counts one item.
    void AddSessionEvent(MissionType type, ItemType itemType);
    /// Counts a sum.
    void AddSessionEvent(MissionType type, std::int64_t amount);
    /// Counts one unlock or hire.
    void AddEvent(MissionType type, MissionTargetType targetType);
    void AddEvent(MissionType type, MissionTargetType targetType, ItemType itemType);
    /// Raises the level reached, and never lowers it.
    void AddEventWithLevel(MissionType type, int newLevel);
    void AddEventWithLevel(MissionType type, MissionTargetType targetType, int newLevel);
    void AddEventWithLevel(MissionType type, MissionTargetType targetType, ItemType itemType, int newLevel);

    /// Ends the current set at once and picks a new one. Ignored until the saved set has been restored.
    void ResetDailyQuests();
    bool AllCurrentMissionsCompleted() const;

    /// The day's missions, in the order of the screen's rows.
    const std::vector<MissionTracker>& GetTrackers() const { return missionTrackers; }
    /// Notes that a mission's reward was taken; false when it had been already. The caller hands the reward to the
    /// wallet in the same frame, so that the note reaches the disk after the wallet that holds it.
    bool MarkCollected(std::size_t index);

    static std::string GetVerb(const MissionItem& item);
    static std::string GetTarget(const MissionItem& item);

private:
    /// What a report names.
    struct Report {
        MissionType type;
        std::optional<MissionTargetType> target;
        std::optional<ItemType> item;

        bool Concerns(const MissionTracker& tracker) const;
    };

    void OnCreate() override;
    void OnStart() override;
    Routine TryShowMissions();
    Routine HandleDailyTimer();

    void Count(const Report& report, std::int64_t amount);
    void Reach(const Report& report, int level);
    void Apply(const Report& report, const std::function<void(std::int64_t& value)>& change);
    void OnMoneyChange(std::int64_t total);
    void OnLevelUp();

    void AddPersistingTrackers(const std::vector<Ref<MissionItemsSO>>& sets);
    void RestoreTrackers();
    void LoadTrackers();
    void SetNewMissions();
    void AssignMissionItemsSO();
    Ref<MissionItemsSO> ChooseMissionSO() const;
    void CreateNewTrackers(const MissionItemsSO* set);
    void CopyFromPersistingTrackers();
    void Save();

    SerializableList<MissionTracker> missionTrackers;
    std::optional<Timer> dailyTimer;  ///< Exists once the saved set has been restored.
    std::optional<std::int64_t> lastMoney;
};

}  // namespace sh
