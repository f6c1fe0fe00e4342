#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/asset.h"
#include "game/foundation/core/mission_types.h"
#include "game/foundation/stats/price.h"
#include "game/items/stacks/item_type.h"

namespace sh {

/// What a mission is about, and so which events count towards it.
struct MissionItemBase {
    MissionType missionType = MissionType::Collect;
    MissionTargetType missionTargetType = MissionTargetType::Dishwasher;  ///< Counts where `UseTargetType`.
    ItemType itemType = ItemType::Any;                                    ///< Counts where `UseItemType`.

    void Describe(Fields& fields);

    /// Whether it asks for a count or a sum. Every other mission asks for a level.
    bool UseAmount() const;
    bool UseToLevel() const { return !UseAmount(); }
    bool UseTargetType() const;
    bool UseItemType() const;
    bool IsMoneyMission() const;

    /// Whether `other` agrees with it in everything that counts for its type.
    bool Matches(const MissionItemBase& other) const;
};

/// One mission with its goal and reward.
struct MissionItem : MissionItemBase {
    int amount = 1;
    int toLevel = 0;  ///< Counted from 0, and shown as one more.
    Reward rewardValue2;

    void Describe(Fields& fields);
};

/// The player's progress with one mission.
struct MissionTracker {
    bool collected = false;
    MissionItem missionItem;
    std::int64_t currentValue = 0;  ///< The count, the sum or the highest level reported.

    void Describe(Fields& fields);

    /// Whether its numbers are ones that a game could have saved.
    bool IsSound() const;
    bool IsCompleted() const;
    bool IsClaimable() const { return IsCompleted() && !collected; }
    /// From 0; 1 or more once completed.
    float Progress() const;
};

/// One day's set of missions.
class MissionItemsSO : public DataAsset {
public:
    int levelNeeded = 0;
    std::vector<MissionItem> items;

    void Describe(Fields& fields) override { fields.Optional("levelNeeded", levelNeeded).Required("items", items); }
    void Check(Problems& problems) override;
};

}  // namespace sh
