#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/content/asset.h"

namespace sh {

/// How far a joint is from its authored pose.
struct JointOffset {
    Vec3 position{0};
    Vec3 euler{0};
    Vec3 scale{1};
};

/// Keyframed movement of named joints.
struct AnimationClip {
    enum class Channel { x, y, z, rx, ry, rz, sx, sy, sz, s };

    struct Track {
        int joint = 0;  ///< An index into the set's `joints`.
        Channel channel = Channel::x;
        std::vector<Curve::Key> keys;
        bool evenlySpread = false;  ///< The keys' places depend on whether the clip loops.
        Curve curve;
    };

    /// The offset of one joint at `share` (0 to 1) of the clip.
    JointOffset Sample(int joint, float share) const;

    float length = 1;
    bool loop = true;
    bool linear = false;
    std::string speedFrom;  ///< A float parameter that scales the playing speed.
    std::vector<Track> tracks;
};

/// One state of an animator: its clip, the ways into it and the way out.
struct AnimationState {
    /// Holds while a float parameter is in (`above`, `upTo`].
    struct Condition {
        std::string parameter;
        float above = 0;
        std::optional<float> upTo;

        void Describe(Fields& fields) {
            fields.Required("parameter", parameter).Optional("above", above).Optional("upTo", upTo);
        }
    };

    std::string name;
    AnimationClip clip;
    float blend = 0.15f;  ///< Seconds over which it takes over from the state before.
    std::string next;
    std::string trigger;
    std::optional<Condition> when;
    std::vector<std::string> from;  ///< The states in which `trigger` and `when` apply; empty for all.
    std::map<float, std::string> events;
    Location origin;
};

/// A state machine of clips; docs/animation.md describes its form.
class AnimationSet : public Asset {
public:
    static constexpr std::string_view kFolder = "animations";
    /// The joint that stands for the animator's own object.
    static constexpr int kRootJoint = 0;

    const AnimationState* Find(std::string_view name) const;

    std::string initial = "Idle";
    std::vector<std::string> joints{"Root"};
    std::vector<AnimationState> states;

private:
    void Load(const Node& definition, Reader& reader) override;
    void Check(Problems& problems) override;
    void LoadState(const Node& definition, Reader& reader);
    void LoadTrack(const Node& definition, AnimationClip& clip, Reader& reader);
    int JointIndex(const std::string& joint);
};

}  // namespace sh
