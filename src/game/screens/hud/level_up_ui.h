#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/world/animation_event_proxy.h"
#include "game/screens/hud/reward_offer.h"

namespace sh {

class Button;
class Feedback;
class ParticleSystem;
class PlayerClothes;
enum class PlayerUpgrade;

/// The level-up ceremony: the player's figure jumps into its new title, then come a free promotion and a cash bonus.
class LevelUpUI : public Component, public IClothesChanger {
public:
    Ref<Object> renderingRoot;  ///< The stage with the figure, active only during the ceremony.
    Ref<PlayerClothes> playerClothes;
    Ref<Feedback> upgradeFeedback;
    Ref<Feedback> levelUpStartFeedback;
    Ref<Feedback> levelUpEndFeedback;
    std::string firstLevelUpLabelText;  ///< The heading on reaching level 1, when it is not empty.
    std::vector<Ref<ParticleSystem>> particles1;
    float delayToJump = 0.7f;
    float delayToShowUpgrades = 3.5f;
    bool skipUpgrades = false;

    /// Reveals the new title and outfit. The jump animation calls it.
    void SetClothes() override;

    void Describe(Fields& fields) override;

private:
    struct Promotion {
        PlayerUpgrade kind;
        Ref<Button> button;
    };

    void OnStart() override;

    void FindElements();
    void BindPromotion(PlayerUpgrade kind, std::string_view name);
    Routine HoldCeremony(int newLevel);
    void Open(int newLevel);
    void HideScreen();
    bool RefreshPromotions();
    Routine Promote(PlayerUpgrade kind);
    Routine CollectBonus();
    void Continue();
    Ref<Object> Figure() const;

    Ref<Element> root;
    Ref<Element> overlay;
    Ref<Element> upgradeRoot;
    Ref<Element> bonusCashRoot;
    Ref<Label> heading;
    Ref<Label> title;
    Ref<Label> touchToContinue;
    std::vector<Promotion> promotions;
    RewardOffer bonus;

    std::string originalLevelUpLabelText;
    Vec3 originalAnimatorPosition;
    Quat originalAnimatorRotation;
    std::int64_t bonusCashValue = 0;
    bool canContinue = false;
};

}  // namespace sh
