#pragma once

#include "game/foundation/core/singleton.h"

namespace sh {

class CarryAnimationController;
class EnterZone;
class Feedback;
class NavAgent;
class PlayerFreeBase;
class VirtualCamera;

enum class PlayerReactionType { Drink, Victory };

/// Takes the player's character out of the player's hands for a moment: to drink, to cheer, or to walk into a portal.
class PlayerReactions : public SingletonMonoBehavior<PlayerReactions> {
public:
    Ref<Object> cameraPivot;  ///< Kept from turning while the character walks by itself.
    Ref<Object> body;
    Ref<Object> stackRoot;
    Ref<VirtualCamera> reactionCamera;
    Ref<Feedback> drinkingFeedback;
    Ref<Feedback> victoryFeedback;
    Ref<Object> cupModel;

    void Describe(Fields& fields) override;

    /// Cuts a running reaction short.
    void PlayReaction(PlayerReactionType reactionType);
    /// Cheers, and then walks onto a portal's pad, which does the travelling.
    void ForcedEnter(Ref<EnterZone> worldPortalEnterZone);

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    void SetReacting(bool reacting);
    Routine Reaction(PlayerReactionType reactionType);
    Routine MoveAndEnter(Ref<EnterZone> zone);
    Routine WalkOnto(Ref<EnterZone> zone);

    Ref<CarryAnimationController> carryAnimationController;
    Ref<PlayerFreeBase> playerFreeBase;
    Ref<NavAgent> agent;
    Quat origCameraPivotRotation;
    RoutineHandle reaction;
    int focusId = -1;
};

}  // namespace sh
