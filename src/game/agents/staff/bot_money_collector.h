#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace sh {

class Money;

/// A worker's armful of money. It takes the pieces that enter the trigger on its object.
class BotMoneyCollector : public Component {
public:
    std::vector<Ref<Object>> moneyModels;  ///< One is shown for each piece carried, as far as they go.
    int maxPieces = 6;

    void Describe(Fields& fields) override {
        fields.Optional("moneyModels", moneyModels).Optional("maxPieces", maxPieces);
    }

    /// The piece and its value count at once. While it holds money, the floor's record keeps it.
    void CollectMoney(Ref<Money> money);
    void RemovePiece(std::int64_t value, std::int64_t expValue);
    void Clear();
    void SetDisabled(bool disabled);

    bool IsFull() const { return currentPieces >= maxPieces; }
    bool HasPiecesInFlight() const { return piecesInFlight > 0; }
    int Pieces() const { return currentPieces; }
    std::int64_t Value() const { return currentValue; }
    /// The part of the value that still earns the player experience.
    std::int64_t ValueWithExp() const { return currentValueWithExp; }

    void OnTriggerEnter(Collider& other) override;

private:
    void OnStart() override;
    Routine FlyIn(Ref<Money> money, int slot);
    void AddToStack(int index) { ShowModel(index, true); }
    void ShowModel(int index, bool shown);

    int currentPieces = 0;
    int piecesInFlight = 0;
    std::int64_t currentValue = 0;
    std::int64_t currentValueWithExp = 0;
    Ref<Collider> collectCollider;
};

}  // namespace sh
