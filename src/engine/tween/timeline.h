#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/system.h"
#include "engine/tween/tween.h"

namespace sh {

/// The insides of one tween or sequence.
class Timeline {
public:
    /// A function that is called only while its listener lives.
    struct Callback {
        AnyRef listener;
        std::function<void()> call;

        void operator()() const;
    };

    /// Moves on by `seconds`, and ends at its end or when its owner or target is gone.
    void Advance(float seconds);
    void Complete();
    void Kill();
    bool IsKilled() const { return killed; }
    /// Whether a sequence steps it.
    bool IsLeg() const { return leg; }

    /// Makes `other` a leg that starts `start` seconds into each loop.
    void AddLeg(std::shared_ptr<Timeline> other, double start);

    AnyRef owner;
    AnyRef target;
    double delay = 0;
    double duration = 0;  ///< Of one loop.
    double lastAppendedAt = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    std::function<void()> begin;
    std::function<void(float)> apply;
    Callback onUpdate;
    Callback onComplete;
    Callback onKill;

private:
    struct Leg {
        std::shared_ptr<Timeline> timeline;
        double start = 0;
    };

    bool IsOrphaned() const;
    double Length() const;
    void PlayTo(double time);
    void Seek(double time);
    void SeekLegs(int loop, double timeInLoop);
    void Rewind();
    float Progress(int loop, float share) const;

    std::vector<Leg> legs;
    double elapsed = 0;
    int currentLoop = 0;
    bool leg = false;
    bool begun = false;
    bool finished = false;
    bool killed = false;
};

/// Steps all running tweens.
class Tweens : public System {
public:
    Tweens() : System(Phase::Tweens) {}

    std::shared_ptr<Timeline> Start(AnyRef owner);
    /// The running tweens with that target, oldest first.
    std::vector<std::shared_ptr<Timeline>> Targeting(AnyRef target) const;

private:
    void Step() override;
    void OnSceneClosed() override;

    std::vector<std::shared_ptr<Timeline>> running;
};

}  // namespace sh
