#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "game/foundation/stats/price.h"

namespace sh {

class Money;

/// A stack of money on the player's back that grows with earnings and shrinks with spending.
class PlayerMoneyStack : public Component {
public:
    Ref<Object> moneyRoot;
    Ref<Money> moneyPrefab;
    bool disableTrails = false;
    float moneyHeight = 0.1f;
    float moneyLength = 0.3f;
    float moneyWidth = 0.7f;
    int stackMaxHeight = 4;
    int stackMaxLanes = 2;
    int itemPickUpMultiplier = 1;  ///< Models for each unit gained.
    Reward moneyPerUnit;           ///< At least 1.
    int maxModels = 32;

    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    void OnMoneyChange(std::int64_t total);
    std::int64_t UnitsOf(std::int64_t money);
    void AddMoney();
    Routine RemoveMoney();
    void ArrangeMonies();

    std::int64_t currentCount = 0;  ///< The number that `monies` follows.
    std::int64_t oldValue = -1;
    std::vector<Ref<Object>> monies;  ///< Bottom first.
    RoutineHandle removing;
};

}  // namespace sh
