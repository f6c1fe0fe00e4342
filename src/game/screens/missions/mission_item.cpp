/*
 * Defines what missions ask for, when they are reached and which events they share. The `Use...`
 * predicates decide which fields count for a mission type, and matching, completion and progress
 * all rest on them. The check of a mission set uses the same matching to find missions that
 * compete for one event.
 */
#include "game/screens/missions/mission_item.h"

namespace sh {

SH_DATA_ASSET(MissionItemsSO);

namespace {

template <class T>
bool IsAnyOf(T value, std::initializer_list<T> candidates) {
    return std::ranges::find(candidates, value) != candidates.end();
}

}  // namespace

void MissionItemBase::Describe(Fields& fields) {
    fields.Optional("missionType", missionType).Optional("missionTargetType", missionTargetType);
    fields.Optional("itemType", itemType);
}

bool MissionItemBase::UseAmount() const {
    using enum MissionType;
    // A type left out of this list is measured by `toLevel` instead of `amount`.
    return IsAnyOf(missionType, {Collect, Serve, GetMoney, SpendMoney, Unlock, Hire});
}

bool MissionItemBase::UseTargetType() const {
    using enum MissionType;
    return IsAnyOf(missionType, {Unlock, Upgrade, Hire, UpgradeStaffSpeed, UpgradeStaffStackSize});
}

bool MissionItemBase::UseItemType() const {
    if (IsAnyOf(missionType, {MissionType::Collect, MissionType::Serve})) return true;
    // Among the types with a target, the item matters for two targets only: unlocking a cooker
    // asks which one, unlocking a dishwasher does not.
    return UseTargetType() && IsAnyOf(missionTargetType, {MissionTargetType::FoodSource, MissionTargetType::Cooker});
}

bool MissionItemBase::IsMoneyMission() const {
    return IsAnyOf(missionType, {MissionType::GetMoney, MissionType::SpendMoney});
}

bool MissionItemBase::Matches(const MissionItemBase& other) const {
    // Fields that do not count are ignored, so two `GetMoney` missions match whatever their
    // targets say. Goals and rewards are not compared either. By the time the item is tested, type
    // and target agree, so both sides follow the same rule.
    return missionType == other.missionType && (!UseTargetType() || missionTargetType == other.missionTargetType) &&
           (!UseItemType() || itemType == other.itemType);
}

void MissionItem::Describe(Fields& fields) {
    MissionItemBase::Describe(fields);
    fields.Optional("amount", amount).Optional("toLevel", toLevel).Optional("rewardValue2", rewardValue2);
}

void MissionTracker::Describe(Fields& fields) {
    fields.Optional("collected", collected).Optional("missionItem", missionItem).Optional("currentValue", currentValue);
}

bool MissionTracker::IsSound() const {
    const Reward& reward = missionItem.rewardValue2;
    return currentValue >= 0 && missionItem.amount >= 0 && missionItem.toLevel >= 0 && reward.value >= 0 &&
           reward.relativeValue >= 0 && reward.incomeValue >= 0;
}

bool MissionTracker::IsCompleted() const {
    // A level goal of 0 is met from the start, as `currentValue` begins at 0.
    return currentValue >= (missionItem.UseAmount() ? missionItem.amount : missionItem.toLevel);
}

float MissionTracker::Progress() const {
    // Levels are shown counted from 1, and so is the way towards them.
    const double shownFrom = missionItem.UseToLevel() ? 1 : 0;
    // For `toLevel` 4 and a current level of 2 this gives (1 + 2) / (1 + 4) = 0.6. An amount of 0
    // leaves no goal to divide by and counts as full.
    const double goal = shownFrom + (missionItem.UseAmount() ? missionItem.amount : missionItem.toLevel);
    return goal > 0 ? static_cast<float>((shownFrom + static_cast<double>(currentValue)) / goal) : 1;
}

void MissionItemsSO::Check(Problems& problems) {
    for (auto item = items.begin(); item != items.end(); ++item) {
        const auto number = item - items.begin() + 1;
        // Looks only at earlier missions, so the later twin is the one reported.
        // `MissionManager::Apply` gives an event to the first tracker it fits, and the twin would
        // get nothing from it.
        if (std::any_of(items.begin(), item, [&](const MissionItem& earlier) { return earlier.Matches(*item); })) {
            problems.Add(Origin(), fmt::format("mission {} waits for the same events as an earlier one", number));
        }
        if (item->missionType == MissionType::Promote || item->missionTargetType == MissionTargetType::AnyStaff) {
            problems.Add(Origin(), fmt::format("nothing reports what mission {} waits for", number));
        }
    }
}

}  // namespace sh
