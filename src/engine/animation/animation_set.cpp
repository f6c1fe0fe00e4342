/*
 * Builds the states of an animation set from its content node. Loading first copies the base set,
 * if there is one, then adds the set's own states in written order, and each state loads its
 * tracks into its clip before their curves are built. Tracks refer to joints by index into the
 * list that the whole set shares, so names may be added to that list but not moved. Once
 * everything is loaded, the check looks up the states that are mentioned by name. Sampling then
 * combines all the tracks of one joint into a single offset.
 */
#include "engine/animation/animation_set.h"

#include <fmt/core.h>

#include <algorithm>

namespace sh {
SH_ASSET(AnimationSet);

namespace {

using Track = AnimationClip::Track;

/// Keys come as one value, as a list of values, or as a map from seconds to value.
std::vector<Curve::Key> ReadKeys(const Node& node, float length, Reader& reader) {
    std::vector<Curve::Key> keys;
    if (node.IsMap()) {
        std::map<float, float> timed;
        ReadValue(node, timed, reader);
        // Seconds become shares of the clip: 0.5 s in a clip of 2 s is stored as 0.25. A state
        // that inherits such a key keeps the share, so the key moves along with a changed length.
        for (const auto& [time, value] : timed) keys.push_back({time / length, value});
    } else if (node.IsList()) {
        for (const Node& item : node.items) ReadValue(item, keys.emplace_back().value, reader);
    } else {
        ReadValue(node, keys.emplace_back().value, reader);
    }
    return keys;
}

void BuildCurve(Track& track, const AnimationClip& clip) {
    if (track.evenlySpread) {
        // A looping clip needs one gap more, from its last key back to the first. Three keys lie
        // at 0, 1/3 and 2/3 when looping, and at 0, 1/2 and 1 otherwise. The lower bound of 1
        // keeps a single key from dividing by zero.
        const auto gaps = static_cast<float>(std::max<std::size_t>(1, track.keys.size() - (clip.loop ? 0 : 1)));
        for (std::size_t i = 0; i < track.keys.size(); ++i) track.keys[i].at = static_cast<float>(i) / gaps;
    }
    track.curve = Curve(track.keys, clip.loop, clip.linear);
}

}  // namespace

JointOffset AnimationClip::Sample(int joint, float share) const {
    JointOffset offset;
    for (const Track& track : tracks) {
        if (track.joint != joint) continue;
        const float value = track.curve.At(share);
        // Relies on the order of the channels, three to a group: ry is number 4, which gives axis
        // 1. The uniform channel s lies outside the groups and is handled first.
        const int axis = static_cast<int>(track.channel) % 3;
        if (track.channel == Channel::s) {
            offset.scale *= value;
        } else if (track.channel >= Channel::sx) {
            offset.scale[axis] *= value;
        } else {
            (track.channel >= Channel::rx ? offset.euler : offset.position)[axis] = value;
        }
    }
    return offset;
}

const AnimationState* AnimationSet::Find(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &AnimationState::name);
    return found == states.end() ? nullptr : &*found;
}

void AnimationSet::Load(const Node& definition, Reader& reader) {
    Ref<AnimationSet> base;
    std::optional<std::string> givenInitial;
    Node givenStates;
    Fields fields;
    fields.Optional("base", base).Optional("initial", givenInitial).Optional("states", givenStates);
    fields.Read(definition, reader);
    // The joints must come along with the states, because the inherited tracks hold indices into
    // that list.
    if (base) {
        initial = base->initial;
        joints = base->joints;
        states = base->states;
    }
    initial = givenInitial.value_or(initial);
    for (const Node& state : givenStates.items) LoadState(state, reader);
}

void AnimationSet::LoadState(const Node& definition, Reader& reader) {
    AnimationState state{.name = definition.key, .trigger = definition.key, .origin = definition.location};
    AnimationClip& clip = state.clip;
    if (const Node* like = definition.Find("like")) {
        const AnimationState* model = Find(like->text);
        if (!model) return reader.Error(*like, fmt::format("no state \"{}\" is defined before this one", like->text));
        // Only the clip is copied. Blend, triggers, conditions and events start afresh. Being a
        // copy, it also lets a state build on the inherited one of the same name that it replaces
        // below.
        clip = model->clip;
    }

    std::string like;
    Node tracks;
    Fields fields;
    fields.Optional("like", like).Optional("tracks", tracks).Optional("events", state.events);
    fields.Optional("length", clip.length).Optional("loop", clip.loop).Optional("linear", clip.linear);
    fields.Optional("speedFrom", clip.speedFrom).Optional("blend", state.blend).Optional("next", state.next);
    fields.Optional("trigger", state.trigger).Optional("when", state.when).Optional("from", state.from);
    fields.Read(definition, reader);
    if (clip.length <= 0) return reader.Error(definition, "the length must be above 0");
    // A looping clip would wrap around instead of ending, so a state with a successor plays once,
    // whatever its definition says. This has to be settled before the curves are built.
    if (!state.next.empty()) clip.loop = false;

    for (const Node& track : tracks.items) LoadTrack(track, clip, reader);
    // Inherited tracks are built again too, since this state may have another loop or linear
    // setting than its model.
    for (Track& track : clip.tracks) BuildCurve(track, clip);
    // A redefined state moves to the end of the list. The order counts, because the animator takes
    // the first state that fits.
    std::erase_if(states, [&](const AnimationState& inherited) { return inherited.name == state.name; });
    states.push_back(std::move(state));
}

void AnimationSet::LoadTrack(const Node& definition, AnimationClip& clip, Reader& reader) {
    // The last dot separates the channel, so "Arm.L.rx" means joint "Arm.L". Without a dot, the
    // position plus 1 wraps to 0 and the whole key is tried as a channel, then refused below.
    const std::size_t dot = definition.key.rfind('.');
    const auto channel = EnumFromName<AnimationClip::Channel>(std::string_view(definition.key).substr(dot + 1));
    if (dot == std::string::npos || !channel) {
        return reader.Error(definition, "a track is named Joint.channel, with x, y, z, rx, ry, rz, sx, sy, sz or s");
    }
    Track track{.joint = JointIndex(definition.key.substr(0, dot)),
                .channel = *channel,
                .keys = ReadKeys(definition, clip.length, reader),
                .evenlySpread = !definition.IsMap()};
    if (track.keys.empty()) return reader.Error(definition, "a track needs at least one key");
    // A joint has one track per channel at most. Two scale tracks would otherwise multiply in
    // Sample.
    std::erase_if(clip.tracks, [&](const Track& old) { return old.joint == track.joint && old.channel == *channel; });
    clip.tracks.push_back(std::move(track));
}

int AnimationSet::JointIndex(const std::string& joint) {
    const auto index = std::ranges::find(joints, joint) - joints.begin();
    if (index == std::ssize(joints)) joints.push_back(joint);
    return static_cast<int>(index);
}

void AnimationSet::Check(Problems& problems) {
    // This waits until all states are loaded, because a state may name one that is defined after
    // it.
    const auto expectState = [&](const std::string& name, const Location& where) {
        if (!Find(name)) problems.Add(where, fmt::format("there is no state \"{}\"", name));
    };
    expectState(initial, Origin());
    for (const AnimationState& state : states) {
        if (!state.next.empty()) expectState(state.next, state.origin);
        for (const std::string& source : state.from) expectState(source, state.origin);
        if (!state.events.empty() && state.events.rbegin()->first > state.clip.length) {
            problems.Add(state.origin, "an event lies beyond the end of the clip");
        }
    }
}

}  // namespace sh
