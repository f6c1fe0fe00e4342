/*
 * Runs the state machine of each animator and poses its joints for drawing. Each step, the
 * Animators system advances the enabled animators: a waiting trigger or a float condition may
 * change the state, then the clip's time moves on, root motion is applied and passed events are
 * sent. Joints are left alone until a PosedForDrawing exists, which adds the clip's offsets to
 * their authored poses and takes them back when it is destroyed. States are held as pointers into
 * the animation set, so its list of states must not change while an animator uses it.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animation_set.h"
#include "engine/scene/system.h"

namespace sh {
SH_COMPONENT(Animator);

/// Steps the animators that are enabled.
class Animators : public System {
public:
    Animators() : System(Phase::Animation) {}

    std::vector<Ref<Animator>> enabled;

private:
    void Step() override {
        // A listener of an animation event may switch animators on and off, so the step goes through a copy, which
        // keeps its room from frame to frame.
        stepping = enabled;
        for (const Ref<Animator>& animator : stepping) {
            if (animator && animator->IsLive()) animator->Advance(Time::Delta());
        }
    }

    std::vector<Ref<Animator>> stepping;
};

void Animator::Describe(Fields& fields) {
    fields.Optional("animations", animations).Optional("speed", speed).Optional("applyRootMotion", applyRootMotion);
}

void Animator::OnEnable() {
    Use<Animators>().enabled.emplace_back(this);
}

void Animator::OnDisable() {
    std::erase(Use<Animators>().enabled, Ref(this));
}

void Animator::Play(std::string_view name) {
    if (!animations) return;
    const AnimationState* state = animations->Find(name);
    if (!state) return ReportUnknown("state", name);
    // A state that doesn't loop starts again from its beginning, even when it is the current one.
    if (state != current.state || !state->clip.loop) Enter(*state);
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!animations) return;
    const auto state = std::ranges::find(animations->states, trigger, &AnimationState::trigger);
    if (state == animations->states.end()) return ReportUnknown("trigger", trigger);
    // The same trigger waits only once, however often it is set before a state can take it.
    ResetTrigger(trigger);
    triggered.push_back(&*state);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(triggered, [trigger](const AnimationState* state) { return state->trigger == trigger; });
}

void Animator::SetFloat(std::string_view parameter, float value) {
    floats[std::string(parameter)] = value;
}

float Animator::GetFloat(std::string_view parameter, float fallback) const {
    const auto found = floats.find(parameter);
    return found == floats.end() ? fallback : found->second;
}

std::string_view Animator::CurrentState() const {
    if (current.state) return current.state->name;
    return animations ? animations->initial : std::string_view();
}

void Animator::ReportUnknown(std::string_view kind, std::string_view name) const {
    // Callers must have made sure that there is an animation set.
    ReportFault(Owner().Path(), fmt::format("animation set \"{}\" has no {} \"{}\"", animations->Name(), kind, name));
}

void Animator::Advance(float seconds) {
    // The initial state is entered on the first step, not on enabling, so that transitions below
    // can rely on a current state.
    if (!current.state && animations) Play(animations->initial);
    if (!current.state) return;
    TakeTransition();
    // This counts plain seconds, while the clip runs at its scaled speed, so a blend takes equally
    // long at any speed.
    timeInState += seconds;
    PlayOn(seconds * speed * GetFloat(current.state->clip.speedFrom, 1));
}

void Animator::Enter(const AnimationState& state) {
    // The old state stays frozen at the time it had reached, and the blend starts from there. A
    // blend still under way is dropped in favour of the newer state alone.
    previous = current;
    current = {&state};
    timeInState = 0;
}

void Animator::TakeTransition() {
    const auto isReachable = [this](const AnimationState* state) {
        return state->from.empty() || std::ranges::count(state->from, current.state->name) > 0;
    };
    // Triggers go before float conditions, the oldest reachable one first, and at most one change
    // happens per step. A trigger that the current state doesn't allow keeps waiting.
    if (const auto found = std::ranges::find_if(triggered, isReachable); found != triggered.end()) {
        Enter(**found);
        triggered.erase(found);
        return;
    }
    // A missing parameter counts as 0 below, but no condition is tried until at least one
    // parameter has been set.
    if (floats.empty()) return;
    for (const AnimationState& state : animations->states) {
        if (!state.when || &state == current.state || !isReachable(&state)) continue;
        const float value = GetFloat(state.when->parameter, 0);
        // Without an upper limit the value is compared with itself, which holds. With above 0.1
        // and upTo 1, a value of 0.1 fails and 1 passes.
        if (value > state.when->above && value <= state.when->upTo.value_or(value)) return Enter(state);
    }
}

void Animator::PlayOn(float seconds) {
    // Refers to the state in the set, so the events below still belong to this clip after Play has
    // switched to the next one.
    const AnimationState& state = *current.state;
    const float length = state.clip.length;
    const Playback before = current;
    const float reached = before.time + seconds;
    const bool wraps = state.clip.loop && reached >= length;
    // A clip that doesn't loop lets its time run on past the end. Share then stays at 1, which
    // holds the last pose, and no event is passed twice.
    current.time = wraps ? std::fmod(reached, length) : reached;

    if (applyRootMotion) {
        // A wrap is walked in two legs. If a linear root track climbs from 0 to 2, going from
        // share 0.9 to 0.1 gives 0.2 + 0.2 forward, where a single leg would jump back by 1.6.
        MoveRoot(before.Share(), wraps ? 1 : current.Share());
        if (wraps) MoveRoot(0, current.Share());
    }
    // Waits until the end is exceeded, not just reached, so that an event at exactly the clip's
    // length is still sent.
    if (reached > length && !state.next.empty()) Play(state.next);
    for (const auto& [time, event] : state.events) {
        // The start counts and the end doesn't, so neighbouring steps never share an event. In a
        // looping clip of 1 s, a step from 0.9 to 1.1 passes events at 0.95 and at 0.05.
        if ((before.time <= time && time < reached) || (wraps && time < reached - length)) onEvent.Emit(event);
    }
}

void Animator::MoveRoot(float fromShare, float toShare) {
    const JointOffset from = current.state->clip.Sample(AnimationSet::kRootJoint, fromShare);
    const JointOffset to = current.state->clip.Sample(AnimationSet::kRootJoint, toShare);
    if (from.position == to.position && from.euler == to.euler) return;
    Object& root = Owner();
    // The step is turned by the rotation from before this move, so position has to be set first.
    // Of the rotation, only the turn about y is applied.
    root.SetLocalPosition(root.LocalPosition() + root.LocalRotation() * (to.position - from.position));
    root.SetLocalRotation(glm::normalize(root.LocalRotation() * FromEuler({0, to.euler.y - from.euler.y, 0})));
}

float Animator::Playback::Share() const {
    return Clamp01(time / state->clip.length);
}

const std::vector<Animator::Joint>& Animator::Joints() {
    // The list is kept until one of its objects is gone. While it is empty, the search is repeated
    // on each call.
    if (joints.empty() || std::ranges::any_of(joints, [](const Joint& joint) { return !joint.object; })) {
        joints.clear();
        FindJoints(Owner());
    }
    return joints;
}

void Animator::FindJoints(const Object& parent) {
    const std::vector<std::string>& names = animations->joints;
    for (const Ref<Object>& child : parent.Children()) {
        // An object with its own animator is left to that one, together with everything below it.
        if (child->Get<Animator>()) continue;
        const auto name = std::find(names.begin() + AnimationSet::kRootJoint + 1, names.end(), child->name);
        if (name != names.end()) joints.push_back({child, static_cast<int>(name - names.begin())});
        FindJoints(*child);
    }
}

void Animator::Pose(const Joint& joint) const {
    JointOffset offset = current.state->clip.Sample(joint.index, current.Share());
    Quat turn = FromEuler(offset.euler);
    // With a blend of 0.15 s, the new state has a weight of 0.2 after 0.03 s. A blend of 0 never
    // gets here, which also avoids dividing by it.
    if (previous.state && timeInState < current.state->blend) {
        const JointOffset old = previous.state->clip.Sample(joint.index, previous.Share());
        const float weight = timeInState / current.state->blend;
        offset.position = Lerp(old.position, offset.position, weight);
        offset.scale = Lerp(old.scale, offset.scale, weight);
        turn = glm::slerp(FromEuler(old.euler), turn, weight);
    }
    Object& object = *joint.object;
    // Offsets are added to the pose the object has now, so it must be in its authored pose when
    // this is called.
    object.SetLocalPosition(object.LocalPosition() + offset.position);
    object.SetLocalRotation(object.LocalRotation() * turn);
    object.SetLocalScale(object.LocalScale() * offset.scale);
}

PosedForDrawing::PosedForDrawing() {
    for (const Ref<Animator>& animator : Use<Animators>().enabled) {
        if (!animator || !animator->current.state) continue;
        for (const Animator::Joint& joint : animator->Joints()) {
            Object& object = *joint.object;
            // The authored pose has to be saved before Pose changes it. The plain pointer requires
            // that the joint outlives this object.
            restPoses.push_back({&object, object.LocalPosition(), object.LocalRotation(), object.LocalScale()});
            animator->Pose(joint);
        }
    }
}

PosedForDrawing::~PosedForDrawing() {
    for (const RestPose& rest : restPoses) {
        rest.joint->SetLocalPosition(rest.position);
        rest.joint->SetLocalRotation(rest.rotation);
        rest.joint->SetLocalScale(rest.scale);
    }
}

}  // namespace sh
