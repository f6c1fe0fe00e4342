#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/foundation/core/tutorial_event_source.h"

namespace sh {

class Feedback;
class Money;
class ObjectPooler;
class WorldText;

/// What a pile holds.
struct PileContent {
    std::int64_t currentValueWithExp = 0;  ///< The part of the amount that still earns experience.
    std::int64_t currentValue = 0;
    int currentPieces = 0;  ///< Cells taken, also by pieces still flying to theirs.

    void Describe(Fields& fields);
};

/// Money pieces stacked in a grid on the floor, all handed to the player at a touch.
class MoneyPileBase : public Component {
public:
    std::string saveDataID = "MoneyPile";
    Ref<ObjectPooler> pooler;
    Ref<WorldText> amountText;
    Ref<Feedback> moneyPickupFeedBack;
    Ref<Object> depositLocation;  ///< Where staff stand to throw money onto it.
    Ref<Object> moneyRoot;        ///< Columns are centred on it, and rows run from it along +z.
    float moneyHeight = 0.1f;
    float moneyLength = 0.3f;
    float moneyWidth = 0.7f;
    int stackMaxColumns = 3;
    int stackMaxRows = 6;
    int stackMaxHeight = 10;

    void Describe(Fields& fields) override;
    void Check(Problems& problems) override;

    /// One piece flies to the next cell and adds its value on landing, `expValue` of it to the share with experience.
    /// The record holds it from now on.
    void ThrowMoney(Vec3 fromPosition, std::int64_t value, std::int64_t expValue = 0);
    void AddValue(std::int64_t amount, std::int64_t expValue = 0);
    std::int64_t GetValue() const { return content.currentValue; }
    std::int64_t GetExpValue() const { return content.currentValueWithExp; }

    void OnTriggerEnter(Collider& other) override;

protected:
    virtual void Load() = 0;
    virtual void Save() const = 0;
    /// The player has touched the pile, which is now empty, and its money is being handed over.
    virtual void OnTaken() {}
    /// Puts what is still being handed over into the wallet now; the pieces fly on for show, worth nothing. For piles
    /// whose money earns no experience.
    void CreditAtOnce();

    int MaxPieces() const { return stackMaxColumns * stackMaxRows * stackMaxHeight; }
    /// What the pile holds, what is flying onto it, and what it has still to hand over: the money that is the player's
    /// but not yet theirs.
    PileContent WithLeaving() const;

    PileContent content;
    PileContent arriving;  ///< What has been thrown and not yet landed; its pieces are counted in `content`.

private:
    void OnStart() override;

    Vec3 GetNextMoneyPosition(int index) const;
    void AddMoneyModel(Vec3 fromPosition, int index, std::function<void(Money&)> onComplete);
    void RefreshText();
    void Take();
    void ShareValueOut();
    Routine GiveMoneyToPlayer();
    void GiveNextPiece();
    void OnSaveData();

    Ref<Collider> collectCollider;
    std::vector<Ref<Money>> moneys;   ///< Those that have landed in their cells.
    std::vector<Ref<Money>> leaving;  ///< Those that wait for their turn to fly to the player, the next one last.
    RoutineHandle handOver;
};

/// The pile on which the money collectors leave what they gather. It is saved.
class MoneyPile : public MoneyPileBase {
private:
    void Load() override;
    void Save() const override;
};

/// A gift of money that drops in shortly after the scene starts, until it has been taken once. It earns no experience.
class CollectableMoneyPile : public MoneyPileBase, public ITutorialEventSource {
public:
    std::int64_t value = 0;

    void Describe(Fields& fields) override;

    /// Every callback is kept, and runs when the pile is taken, or found taken as the scene opens.
    void AddTutorialEventListener(std::function<void()> callback) override {
        onCollected.Add(this, std::move(callback));
    }

private:
    struct SavedData {
        bool collected = false;

        void Describe(Fields& fields) { fields.Optional("collected", collected); }
    };

    void OnEnable() override;
    void Load() override;
    void Save() const override;
    void OnTaken() override;
    void DropIn();

    SavedData savedData;
    bool dropPending = false;
    Signal<> onCollected;
};

}  // namespace sh
