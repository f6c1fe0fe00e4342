#pragma once

#include <set>
#include <string>

#include "autoplayer/legwork.h"
#include "autoplayer/play_record.h"
#include "engine/routines/scheduler.h"

namespace sh {

class Button;

/// A tester that plays the game. It may read the world, but it acts only as a person can, with one finger: it steers,
/// stands on pads and taps buttons. It takes no advert offers, and knows nothing of any one scene.
class Autoplayer {
public:
    /// Call before each frame.
    void Step();

    /// Whether it moves on to the next restaurant once one is finished.
    bool travels = true;
    /// Without this it leaves the player standing, and only taps away what comes up.
    bool works = true;

    const PlayRecord& Record() const { return record; }
    const Surroundings& Around() const { return around; }

private:
    void Begin(Routine routine);
    Ref<Button> ButtonToTap() const;
    Ref<Button> WishedRow(const std::vector<Ref<Button>>& buttons) const;
    bool WantsToLeave() const { return travels && around.IsFinished(); }
    Routine RunErrand();
    Routine ChooseRestaurant();

    Finger finger;
    Surroundings around;
    Planner planner{around};
    Legwork legwork{finger, around, planner};
    PlayRecord record;
    Scheduler scheduler;
    RoutineHandle doing;
    bool isTapping = false;
    Ref<Object> sceneMark;  ///< Any object of the scene that `around` is about.
    double lastLook = 0;
};

}  // namespace sh
