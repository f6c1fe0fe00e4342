#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "game/foundation/core/state_machine.h"

namespace sh {

class Animator;
class CarryAnimationController;
class NavAgent;
class SpeechBubble;
class VirtualCamera;

enum class RestaurantBossState { Begin, IdleAtDesk, GoToPlayer, Speak, GoToDesk, Leave, End };

enum class SpeakingEmotion { Neutral, Happy, Sad, Angry, Greet };

/// The boss as a character: he sits at his desk until the `RestaurantBossManager` sends him to the player.
class RestaurantBoss : public Component {
public:
    /// A rectangle on the ground, as x and z.
    struct Area {
        Vec2 min;
        Vec2 max;

        void Describe(Fields& fields) { fields.Required("min", min).Required("max", max); }
        bool Contains(Vec3 point) const {
            return point.x >= min.x && point.x < max.x && point.z >= min.y && point.z < max.y;
        }
    };

    Ref<Animator> animator;
    Ref<SpeechBubble> speechBubble;
    Ref<VirtualCamera> focusCamera;  ///< His close-up.
    Ref<Object> model;
    Area visibleArea;                                     ///< Where he can be seen until `visibleCondition` is active.
    Ref<Object> visibleCondition;                         ///< Without one he is always seen.
    std::map<SpeakingEmotion, int> emotionAnimationData;  ///< How many speaking animations each emotion has.

    void Describe(Fields& fields) override;

    // He acts on a request once he has finished the walk that he is on.
    void TriggerGoToPlayer() { goToPlayer = true; }
    void TriggerGoToDesk() { goToDesk = true; }
    void TriggerLeave() { leave = true; }

    RestaurantBossState GetState() const { return stateMachine.GetState(); }

    void ShowBubble(const std::string& text, SpeakingEmotion emotion);
    void HideBubble();

private:
    void OnStart() override;
    void OnStateChange(RestaurantBossState state);

    Routine IdleAtDesk();
    Routine Speak();
    void StopSpeaking();
    Routine GoTo(std::function<Vec3()> destination, RestaurantBossState next);
    Routine HandleVisibility();

    Ref<NavAgent> agent;
    Ref<CarryAnimationController> carryAnimationController;
    StateMachine<RestaurantBossState> stateMachine{RestaurantBossState::Begin};
    bool goToPlayer = false;
    bool goToDesk = false;
    bool leave = false;
};

}  // namespace sh
