#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/focus/focus_hold.h"
#include "game/foundation/world/animation_event_proxy.h"
#include "game/screens/hud/reward_offer.h"

namespace sh {

class Button;
class Feedback;
class ParticleSystem;
class PlayerClothes;
enum class PlayerUpgrade;

/// The level-up ceremony: the player's figure jumps into its new title, then come a free promotion and a cash bonus.
/// One that was cut short by quitting is held again at the next start, for what was not taken yet.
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

    /// Whether the disk has what the latest ceremony owes, or what it was paid into: true also without a ceremony.
    static bool IsOwedOnDisk();

    void Describe(Fields& fields) override;

private:
    struct Promotion {
        PlayerUpgrade kind;
        Ref<Button> button;
    };

    /// What the last level-up still owes the player. One record for the whole game, as the juice bar's last ceremony
    /// is followed by a start in the next restaurant.
    struct SavedData {
        std::string restaurant;  ///< The save id of the statistics of the restaurant whose level-up it was.
        int level = 0;           ///< That restaurant's level when the ceremony began.
        std::string title;
        bool promotion = false;
        std::int64_t bonusCashValue = 0;

        void Describe(Fields& fields);
        bool IsSound() const { return bonusCashValue >= 0 && level >= 0; }
        bool OwesAnything() const { return promotion || bonusCashValue > 0; }
    };

    void OnStart() override;
    void OnPause(bool /*paused*/) override { bonus.CutShort(); }
    void OnLevelUpStart(int newLevel);

    void OweRewards();
    void SaveOwed();
    bool IsGrantedAgain(const SavedData& ceremony) const;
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

    SavedData owed;
    FocusHold resumedFocus;  ///< Only for a ceremony that is held again: the experience manager holds the others'.

    std::string originalLevelUpLabelText;
    Vec3 originalAnimatorPosition;
    Quat originalAnimatorRotation;
    std::int64_t bonusCashValue = 0;
    bool canContinue = false;
};

}  // namespace sh
