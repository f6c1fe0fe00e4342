/*
 * Reports one configured event to the missions, either as a count or with a level. Both ways first
 * ask `CanEmit`, and pass on the item type only where the mission type and target make use of it.
 */
#include "game/screens/missions/mission_event_emitter.h"

#include "game/screens/missions/mission_manager.h"

namespace sh {

SH_COMPONENT(MissionEventEmitter);

bool MissionEventEmitter::CanEmit() const {
    // A mission type without a target is a setup error and is logged; a missing manager just
    // silences the emitter.
    if (missionItem.UseTargetType()) return static_cast<bool>(MissionManager::Instance);
    Log::Error("MissionEventEmitter: Wrong mission type selected for emitter");
    return false;
}

void MissionEventEmitter::Emit() const {
    if (!CanEmit()) return;
    const auto [type, target, item] = missionItem;
    if (missionItem.UseItemType()) {
        MissionManager::Instance->AddEvent(type, target, item);
    } else {
        MissionManager::Instance->AddEvent(type, target);
    }
}

void MissionEventEmitter::EmitWithLevel(int currentLevel) const {
    if (!CanEmit()) return;
    const auto [type, target, item] = missionItem;
    if (missionItem.UseItemType()) {
        MissionManager::Instance->AddEventWithLevel(type, target, item, currentLevel);
    } else {
        MissionManager::Instance->AddEventWithLevel(type, target, currentLevel);
    }
}

}  // namespace sh
