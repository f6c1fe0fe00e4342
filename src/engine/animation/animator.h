#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class AnimationSet;
struct AnimationState;

/// Plays the states of an animation set on the named objects below its own.
///
/// Game code always sees those joints in their authored pose; see `PosedForDrawing`.
class Animator : public Component {
public:
    Ref<AnimationSet> animations;
    float speed = 1;
    /// Whether the clips' "Root" tracks move this object.
    bool applyRootMotion = false;
    /// Hears the name of each event that a clip passes.
    Signal<std::string_view> onEvent;

    void Describe(Fields& fields) override;

    /// Blends into the state. A looping state that already plays just goes on. An unknown name is reported as a fault.
    void Play(std::string_view name);
    /// Enters the state with that trigger, as soon as the current state allows it.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    void SetFloat(std::string_view parameter, float value);

    std::string_view CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }

private:
    friend class Animators;
    friend class PosedForDrawing;

    struct Playback {
        const AnimationState* state = nullptr;
        float time = 0;

        float Share() const;
    };

    struct Joint {
        Ref<Object> object;
        int index = 0;  ///< Among the set's joints.
    };

    void OnEnable() override;
    void OnDisable() override;

    void Advance(float seconds);
    void Enter(const AnimationState& state);
    void TakeTransition();
    void PlayOn(float seconds);
    void MoveRoot(float fromShare, float toShare);
    float GetFloat(std::string_view parameter, float fallback) const;
    void ReportUnknown(std::string_view kind, std::string_view name) const;

    const std::vector<Joint>& Joints();
    void FindJoints(const Object& parent);
    void Pose(const Joint& joint) const;

    Playback current;
    Playback previous;
    float timeInState = 0;
    std::vector<const AnimationState*> triggered;
    std::map<std::string, float, std::less<>> floats;
    std::vector<Joint> joints;
};

/// Holds every animated joint in its clip's pose for as long as it exists. The renderer keeps one round each frame that
/// it draws, so a run is the same with and without drawing.
class PosedForDrawing {
public:
    PosedForDrawing();
    PosedForDrawing(const PosedForDrawing&) = delete;
    PosedForDrawing& operator=(const PosedForDrawing&) = delete;
    ~PosedForDrawing();

private:
    struct RestPose {
        Object* joint;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    std::vector<RestPose> restPoses;
};

}  // namespace sh
