#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace sh {

class Animator;
class CarryAnimationController;
class ItemSource;
class Item;
class NavAgent;
class Stacker;

/// What customers and workers have in common: a body that walks and carries, and a record of how they are getting on.
class Person : public Component {
public:
    Ref<Animator> animator;

    // Found on its own object.
    Ref<NavAgent> agent;
    Ref<Stacker> stacker;
    Ref<CarryAnimationController> carryAnimationController;

    void Describe(Fields& fields) override;

    /// The name of the state it is in.
    std::string_view Activity() const { return activity; }
    bool IsWalking() const;

    /// How long it has neither got further nor found that what it needs is missing. Waiting at an empty counter keeps
    /// this near 0; a minute means that it is stuck.
    double SecondsWithoutProgress() const;

    /// Takes the bottom item of a source that has one ready.
    Ref<Item> GrabItem(ItemSource& source);

protected:
    void OnCreate() override;
    void OnUpdate() override;

    template <class State>
    void NoteActivity(State state) {
        activity = EnumName(state);
    }
    /// Any change of what it carries counts as progress by itself.
    void NoteProgress() { lastProgress = Time::Now(); }
    /// Call each time it finds that what it needs is not there. `WaitFor` does.
    void NoteWaiting() { NoteProgress(); }

    void DestroyCarried();

    /// Goes on at once when `isThere`; otherwise asks again every `interval` seconds (0: every frame).
    Routine WaitFor(std::function<bool()> isThere, float interval);

    /// Walks until the end of its path, or until it is stopped. It looks every 0.1 s.
    Routine WalkTo(Vec3 position);
    void SetOff(Vec3 destination);
    bool HasFinishedWalking() const;

    /// How often a walk is checked on, in seconds.
    static constexpr float kWalkPoll = 0.1f;

private:
    std::string_view activity;
    double lastProgress = 0;
    int lastCarried = 0;
};

}  // namespace sh
