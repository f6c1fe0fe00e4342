#pragma once

#include "engine/scene/component.h"

namespace sh {

class PlayerReactions;
class WorldPortal;

/// Sends the player on to the next restaurant on reaching the juice bar's last level.
class TutorialRestaurantHandler : public Component {
public:
    static constexpr int kLastLevel = 2;

    Ref<PlayerReactions> playerReactions;
    Ref<WorldPortal> worldPortal;

    void Describe(Fields& fields) override;

    /// Walks the player onto the portal's pad.
    void ForcedTravel();

private:
    void OnStart() override;
    void OnLevelUpStart(int level);
    void OnLevelUpEnd();
};

}  // namespace sh
