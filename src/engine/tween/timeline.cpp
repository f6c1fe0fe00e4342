#include "engine/tween/timeline.h"

#include <algorithm>
#include <limits>

#include "engine/core/fault.h"
#include "engine/core/time.h"

namespace sh {
namespace {

/// Frame times that add up to a duration may fall short of it by rounding; that must not cost a frame.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

void Timeline::Callback::operator()() const {
    // The callback may replace itself.
    if (listener && call) Guard("tween callback", std::function(call));
}

void Timeline::Advance(float seconds) {
    PlayTo(elapsed + seconds);
}

void Timeline::Complete() {
    if (loops != kForever) PlayTo(Length());
    Kill();
}

void Timeline::Kill() {
    if (killed) return;
    killed = true;
    for (const Leg& each : legs) each.timeline->Kill();
    onKill();
}

void Timeline::AddLeg(std::shared_ptr<Timeline> other, double start) {
    other->leg = true;
    duration = std::max(duration, start + other->Length());
    legs.push_back({std::move(other), start});
}

bool Timeline::IsOrphaned() const {
    const bool hadTarget = target.Life() != LifeId{};
    return !owner || (hadTarget && !target);
}

double Timeline::Length() const {
    return loops == kForever ? std::numeric_limits<double>::infinity() : delay + duration * loops;
}

void Timeline::PlayTo(double time) {
    elapsed = time;
    const bool sound = Guard("tween", [&] { Seek(time); });
    if (!sound || finished) Kill();
}

void Timeline::Seek(double time) {
    if (IsOrphaned()) Kill();
    if (killed || finished || time < delay - kTimeTolerance) return;
    if (!std::exchange(begun, true) && begin) begin();

    const bool atEnd = duration <= 0 || time >= Length() - kTimeTolerance;
    const double played = std::max(0.0, time - delay);
    const int loop = atEnd ? std::max(0, loops - 1) : static_cast<int>(played / duration);
    const double timeInLoop = atEnd ? duration : played - (loop > 0 ? loop * duration : 0);
    // Set before any callback runs, so that one which completes this tween does not finish it a second time.
    finished = atEnd;

    if (apply) apply(Progress(loop, atEnd ? 1 : static_cast<float>(timeInLoop / duration)));
    SeekLegs(loop, timeInLoop);
    if (!killed) onUpdate();
    if (atEnd && !killed) onComplete();
}

void Timeline::SeekLegs(int loop, double timeInLoop) {
    const auto seekAll = [this](double time) {
        // NOLINTNEXTLINE(modernize-loop-convert): a callback may add legs
        for (std::size_t i = 0; i < legs.size(); ++i) legs[i].timeline->Seek(time - legs[i].start);
    };
    if (loop != currentLoop) {
        seekAll(duration);
        for (const Leg& each : legs) each.timeline->Rewind();
        currentLoop = loop;
    }
    seekAll(timeInLoop);
}

/// A leg keeps the start value that it read in the first loop.
void Timeline::Rewind() {
    finished = false;
    currentLoop = 0;
    for (const Leg& each : legs) each.timeline->Rewind();
}

float Timeline::Progress(int loop, float share) const {
    if (loopType == LoopType::Incremental) return static_cast<float>(loop) + Eased(ease, share);
    const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    return Eased(ease, backward ? 1 - share : share);
}

std::shared_ptr<Timeline> Tweens::Start(AnyRef owner) {
    const auto timeline = std::make_shared<Timeline>();
    timeline->owner = owner;
    timeline->target = owner;
    running.push_back(timeline);
    return timeline;
}

std::vector<std::shared_ptr<Timeline>> Tweens::Targeting(AnyRef target) const {
    std::vector<std::shared_ptr<Timeline>> found;
    if (!target) return found;
    for (const auto& timeline : running) {
        if (timeline->target.Life() == target.Life() && !timeline->IsLeg()) found.push_back(timeline);
    }
    return found;
}

void Tweens::Step() {
    // Those that callbacks start on the way take their first step in the next frame.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timeline& timeline = *running[i];
        if (!timeline.IsLeg()) timeline.Advance(timeline.unscaled ? Time::RealDelta() : Time::Delta());
    }
    std::erase_if(running, [](const auto& timeline) { return timeline->IsKilled() || timeline->IsLeg(); });
}

void Tweens::OnSceneClosed() {
    std::erase_if(running, [](const auto& timeline) { return !timeline->owner; });
}

}  // namespace sh
