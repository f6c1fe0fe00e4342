#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/core/singleton.h"
#include "game/foundation/stats/price.h"

namespace sh {

class Element;
class ObjectPooler;

/// Rains an amount onto the floor round the restaurant's tables, after a countdown on the screen.
class MoneyRain : public SingletonMonoBehavior<MoneyRain> {
public:
    Ref<ObjectPooler> pooler;
    int spawnHeight = 30;
    int maxPiecesPerTable = 200;
    Reward referenceMaxValue;  ///< The amount from which a rain has all its pieces.
    float rainDuration = 3;

    void Describe(Fields& fields) override;

    /// Ends when the screen has closed, after about seven seconds.
    Routine CountDown();
    /// Ends when the last piece has been dropped. Without a table it rains round the player. The whole amount counts
    /// as money on the floor from the start.
    Routine RainMoney(std::int64_t value);

private:
    void OnStart() override;

    void ShowTimeLeft(float seconds);
    void SetRadialProgress(float value);
    void DropPiece(std::int64_t value);
    Vec3 GetTargetPosition() const;

    std::vector<Ref<Object>> tables;
    Ref<Element> moneyRainScreen;
};

}  // namespace sh
