#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class ItemSource;
class NavAgent;

/// Somebody standing in a line.
struct LineWaiter {
    Ref<NavAgent> agent;  ///< Says who it is.
    Ref<Object> transform;
    float length = 0;  ///< The room it takes along the line.
    /// Called after every arrangement that finds it at the head, so more than once.
    std::function<void()> firstInLineCallback;
};

/// A waiting line. Its head stands at its position, and it grows along its forward axis, away from the counter.
class LineManager : public Component {
public:
    int maxCount = 5;  ///< Waiters and those on their way, together. Only `IsSpace` looks at it.
    float lineSpacing = 0.2f;
    Ref<Object> targetObject;  ///< The counter that serves the head.

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// Counts somebody who is walking to the line, once, until they join or leave it.
    void ReserveQueue(Ref<NavAgent> agent);
    void EnterQueue(LineWaiter waiter);
    /// The others move up a moment later.
    void LeaveQueue(Ref<NavAgent> agent);

    Vec3 GetEndOfTheLinePosition() const { return SlotAt(lineLength); }
    bool IsSpace() const { return GetWaitingCount() < maxCount; }
    int GetWaitingCount() const { return static_cast<int>(lineWaiters.size() + reservers.size()); }
    bool IsHead(const Ref<NavAgent>& agent) const { return !lineWaiters.empty() && lineWaiters.front().agent == agent; }
    /// Whether it is in an unlocked room and has space.
    bool IsOpen() const { return Owner().IsActive() && IsSpace(); }

    /// The way its waiters face.
    Quat Facing() const { return LookRotation(-Owner().Forward()); }
    /// What the head takes from: the source on `targetObject`.
    Ref<ItemSource> Source() const;
    /// The items lying in, or flying into, the counter that is the line's parent.
    int Stock() const;

private:
    Vec3 SlotAt(float offset) const { return Position() + Owner().Forward() * offset; }
    void DropReservation(const Ref<NavAgent>& agent);
    void Arrange();
    void CallHead();

    std::vector<LineWaiter> lineWaiters;
    std::vector<Ref<NavAgent>> reservers;
    float lineLength = 0;
};

}  // namespace sh
