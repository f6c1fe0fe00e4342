#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class GenericLock;

/// A zone that starts a triggered tutorial step when the player walks into it.
class TutorialTrigger : public Component {
public:
    std::string saveDataID;
    std::vector<Ref<GenericLock>> locksToOpenBefore;  ///< Opened by the first triggering.
    int collisionsToTrigger = 1;
    int maximumTriggers = 1;  ///< After this many the zone goes away; 0 is no limit.

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

private:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void Finish();
    bool DestroyIfUsedUp();

    int triggeredTimes = 0;
    int collidedTimes = 0;
    int firstLevelToUse = 0;
    bool active = false;
    std::optional<double> lastCollision;
};

}  // namespace sh
