#pragma once

#include "engine/scene/component.h"
#include "game/screens/missions/mission_item.h"

namespace sh {

/// Sits beside a lock or an upgrade pad, and names what it unlocks or upgrades to the missions.
class MissionEventEmitter : public Component {
public:
    MissionItemBase missionItem{.missionType = MissionType::Unlock};

    void Describe(Fields& fields) override { fields.Optional("missionItem", missionItem); }

    void Emit() const;
    void EmitWithLevel(int currentLevel) const;

private:
    bool CanEmit() const;
};

}  // namespace sh
