#pragma once

#include "game/items/machines/upgradeable.h"
#include "game/items/zones/pay_pad.h"

namespace sh {

class Feedback;
class TextEmitter;

/// A pay pad that raises one or more machines a level at a time. The first machine sets the price and the level;
/// the others must share its stats.
class Upgrader : public Component, public PayPad {
public:
    Ref<Object> targetObject;
    std::vector<Ref<Object>> targetObjects;            ///< Further machines.
    std::vector<Ref<Object>> upgradeAnimationTargets;  ///< Bounce at an upgrade.
    std::vector<Ref<ParticleSystem>> upgradeParticles;
    Ref<Feedback> upgradeFeedback;
    Ref<TextEmitter> upgradeTextEmitter;
    std::vector<Ref<Object>> hiddenWhenMaxed;
    std::vector<Ref<Object>> shownWhenMaxed;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// 0 once the machines are at their last level.
    std::int64_t GetOriginalPrice() const override { return originalPrice; }
    std::int64_t GetCurrentPrice() const override { return originalPrice == 0 ? 0 : price; }
    Ref<Object> GetPaymentTarget() const override;
    void Pay(std::int64_t amount) override;
    bool CanPay() const override { return Time::Now() >= cooldownEnd && !upgrading.IsRunning(); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    /// What is left to pay, and for which level. Older saves hold the amount alone, as a plain number.
    struct SavedData {
        std::int64_t left = 0;  ///< 0 or below: the machine's own price.
        int forLevel = 0;       ///< The level that the money was paid toward.

        void Describe(Fields& fields) { fields.Required("left", left).Required("forLevel", forLevel); }
        bool IsSound() const { return forLevel > 0; }
    };

    void OnEnable() override { Cooldown(); }
    void OnStart() override;
    void OnDisable() override { GrantUpgrade(); }

    std::vector<Ref<IUpgradeable>> FindTargets() const;
    IUpgradeable& Master() const { return *targets.at(0); }
    std::string SaveKey() const { return Master().GetSaveDataId() + "-upgr"; }
    int NextLevel() const { return Master().GetCurrentLevel() + 1; }
    /// What the save says is left to pay toward the next level; 0 or below for the machine's own price.
    std::int64_t LoadRemainder();
    void StoreRemainder() const;
    /// The master raises the shared stats, and the others take the new level over.
    void UpgradeTargets();
    void Save();

    Routine Upgrade();
    Routine ShowCardSoon();
    void GrantUpgrade();
    void Celebrate();
    void Cooldown();
    void Refresh();
    void RefreshTileInfo();
    void ReportLevel() const;

    std::vector<Ref<IUpgradeable>> targets;
    std::vector<Vec3> upgradeAnimationTargetScales;
    std::int64_t originalPrice = 0;
    bool upgradeOwed = false;  ///< Paid in full, and the machines are still at the old level.
    RoutineHandle upgrading;
    RoutineHandle cardComing;
    double cooldownEnd = 0;
};

}  // namespace sh
