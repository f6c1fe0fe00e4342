#pragma once

#include <cstdint>
#include <map>

#include "engine/tween/tween.h"
#include "game/foundation/core/singleton.h"

namespace sh {

class Camera;
class Element;
class Feedback;

/// Pays a reward as a burst of coins that fly into the money counter, each crediting its share when it lands.
class MoneySpawnerUI : public SingletonMonoBehavior<MoneySpawnerUI> {
public:
    Ref<Object> renderingRoot;  ///< Active only while coins fly.
    Ref<Object> spawnLocation;
    Ref<Object> coinTemplate;
    Ref<Camera> renderingCamera;
    Ref<Feedback> spawningFeedback;
    Ref<Feedback> receivedFeedback;

    /// Starts a burst of `pieces` coins that are worth `value` together.
    void SpawnMoney(int pieces, std::int64_t value) { Run(SpawnMoneyRoutine(pieces, value)); }
    Routine SpawnMoneyRoutine(int pieces, std::int64_t value);

    /// An element's centre as shares of the screen, from the bottom left.
    static Vec2 GetUiPosition(const Element& element);

    /// Hangs the object on the coins' camera and flies it to such a point.
    static Tween MoveObjectToUi(Ref<Object> model, Vec2 uiPosition, float endScale, float duration);

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    void ShowCoins(bool shown);
    void LaunchCoin(int coinId);
    void LandCoin(int coinId);
    void CreditCoinsInFlight();

    Ref<Element> moneySpawnerRoot;
    Ref<Element> moneyRoot;
    int spawningHappening = 0;
    int nextCoinId = 0;
    std::map<int, std::int64_t> unpaidShares;  ///< By coin.
};

}  // namespace sh
