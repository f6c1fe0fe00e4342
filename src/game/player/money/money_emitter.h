#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace sh {

class Money;
class ObjectPooler;

/// Throws a payment onto the floor as a short burst of money pieces.
class MoneyEmitter : public Component {
public:
    static constexpr int kDefaultMaxPieces = 5;

    Ref<ObjectPooler> pooler;
    Vec3 moneySpawnOffset;
    Ref<Object> moneyTargetLocation;  ///< The centre of the landing ring; the emitter itself when empty.
    float randomTargetRadiusMin = 1.5f;
    float randomTargetRadiusMax = 2.5f;
    float priceToPiecesMultiplier = 1;  ///< Scales the amount at which a burst has all its pieces.
    bool receiveExperience = true;

    void Describe(Fields& fields) override;

    /// Throws from 1 to `maxPieces` + 1 pieces that add up to `value`, even if the emitter is gone before the last.
    void EmitMoney(std::int64_t value, int maxPieces = kDefaultMaxPieces);

private:
    struct Aim;

    int CountPieces(std::int64_t value, int maxPieces) const;
    Aim TakeAim() const;
    static Routine CreateMoney(Ref<MoneyEmitter> emitter, std::int64_t value, int pieces, int expected);
};

}  // namespace sh
