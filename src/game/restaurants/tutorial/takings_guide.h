#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/foundation/core/tutorial_event_source.h"

namespace sh {

class LockedRoom;
class Stacker;

/// A tutorial target that shows a new player how money is made. It goes to wherever the next thing to do is, and its
/// step is done once the player has been paid enough for `goal`.
class TakingsGuide : public Component, public ITutorialEventSource {
public:
    Ref<Stacker> player;
    Ref<Object> juicer;
    Ref<Object> counter;
    Ref<LockedRoom> goal;

    void Describe(Fields& fields) override;
    void AddTutorialEventListener(std::function<void()> callback) override { onDone = std::move(callback); }

private:
    void OnStart() override { Run(Guide()); }

    Routine Guide();
    bool IsGoalInReach() const;
    Vec3 NextPlace() const;

    std::function<void()> onDone;
};

}  // namespace sh
