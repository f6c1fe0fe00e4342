#pragma once

#include <vector>

#include "game/foundation/stats/price.h"

namespace sh {

/// One purchase at a hiring or upgrade station. Row k of a table is the purchase that follows k earlier ones.
struct UpgradeLevelData {
    Price price2;
    int levelNeeded = 0;

    void Describe(Fields& fields);
};

using UpgradeTable = std::vector<UpgradeLevelData>;

/// Resolves a table's prices, and brings a saved count of its purchases within it.
void PrepareTable(UpgradeTable& table, int& purchases);

}  // namespace sh
