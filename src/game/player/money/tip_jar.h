#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/foundation/stats/price.h"
#include "game/items/zones/enter_zone.h"

namespace sh {

class Feedback;
class ObjectPooler;
class PieceExploder;
class WorldText;

/// Swells with the customers' tips, up to a maximum that grows with the level, and bursts when the player collects it.
class TipJar : public Component, public IEnterAble, public ITutorialEventSource {
public:
    std::string saveDataID = "TipJar";
    Ref<PieceExploder> jarPiecesPrefab;  ///< The template of the broken jar.
    float collectCooldown = 3;           ///< Seconds for which the jar stays broken and cannot be collected.
    Ref<ObjectPooler> pooler;
    Ref<Object> jarModel;
    Ref<WorldText> amountText;
    std::int64_t initialMoneyInJar = 0;
    Reward maxMoneyInJar;
    Reward maxMoneyInJarPerLevel;
    Ref<Feedback> moneyPickupFeedBackV1;
    Ref<Feedback> moneyPickupFeedBackV2;
    Ref<Object> jarModelsRoot;  ///< The part that swells and squashes.
    Ref<Object> rvZone;         ///< The pad that doubles the content for an advert.
    int showRVFromLevel = 2;
    Reward minValueForRV;
    Ref<EnterZone> collectEnterZone;
    Ref<Object> moneyModelsRoot;  ///< Its children show how full the jar is, first to last.
    Ref<Object> maxedSign;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// A piece flies into the jar and adds `amount` on arrival.
    void ThrowMoney(Vec3 fromPosition, std::int64_t amount);
    /// Where a tipping customer stands.
    Vec3 GetCustomerPosition() const;
    /// Only with `overLoad` does the content pass the maximum. It also works while a lock hides the jar.
    void AddValue(std::int64_t amount, bool overLoad);
    void AddValueToMax();
    std::int64_t GetValue();
    std::int64_t GetMaxValue();

    /// Collects the jar.
    void OnEnter() override;
    /// Offers an advert that doubles the content.
    void OnRVEnter();
    void AddTutorialEventListener(std::function<void()> callback) override {
        tutorialEventCallback = std::move(callback);
    }

    void OnTriggerEnter(Collider& other) override;

private:
    void OnEnable() override;
    void OnStart() override;

    void EnsureLoaded();
    void SetValue(std::int64_t value);
    void Save() const;
    void RefreshDynamic();
    void RefreshText();
    void RefreshMoneyModels();
    void RefreshModelSize();
    void RefreshRvVisibility();
    bool IsCollectedFromPad() const;

    Routine Explode();
    void MakeJarPieces();
    void Restore();
    void GiveMoneyToPlayer(std::int64_t value);
    void PayOut();
    Routine DoubleValue();

    bool loaded = false;
    std::int64_t moneyInJar = 0;
    std::int64_t owedToPlayer = 0;  ///< Out of the jar and not yet in the wallet.
    std::int64_t owedToJar = 0;     ///< What a doubling has yet to pour in. It is saved as if it were there.
    bool exploding = false;
    Ref<PieceExploder> currenJarPieces;
    Ref<Collider> fastCollectCollider;
    std::function<void()> tutorialEventCallback;
};

/// Lets the advert pad beside a tip jar enter it.
class TipJarRVProxy : public Component, public IEnterAble {
public:
    Ref<TipJar> tipJar;

    void Describe(Fields& fields) override { fields.Required("tipJar", tipJar); }
    void OnEnter() override { tipJar->OnRVEnter(); }
};

}  // namespace sh
