#pragma once

#include <algorithm>

#include "game/foundation/stats/machine_stats.h"
#include "game/items/machines/upgradeable.h"

namespace sh {

/// A machine's info card without its rows. `speed` is the column of the stats' table that tells its pace.
template <class Stats, class Row>
TileInfoUpgradeData SpeedCard(const Stats& stats, float Row::* speed) {
    const int level = stats.GetCurrentUpgradeLevel();
    return {.currenLevel = level,
            .maxLevel = stats.GetMaxUpgradeLevel(),
            .speedFrom = stats.CurrentRow().*speed,
            .speedTo = stats.IsMaxed() ? 0 : stats.upgradeData[level + 1].*speed,
            .speedOriginal = stats.upgradeData.front().*speed,
            .rows = {}};
}

/// The card of a machine with inputs: a row for its output, then one for each of its first `sinkRows` inputs.
template <class Row, class Record>
TileInfoUpgradeData TransformerCard(const TransformerStats<Row, Record>& stats, std::size_t sinkRows) {
    TileInfoUpgradeData card = SpeedCard(stats, &TransformerUpgradeData::baseDuration);
    const TransformerUpgradeData& now = stats.CurrentRow();
    const TransformerUpgradeData* next = stats.IsMaxed() ? nullptr : &stats.upgradeData[card.currenLevel + 1];
    card.rows.push_back({now.sourceCapacity, next ? next->sourceCapacity : 0});
    for (std::size_t i = 0; i < std::min(sinkRows, now.sinkCapacities.size()); ++i) {
        card.rows.push_back({now.sinkCapacities[i], next ? next->sinkCapacities.at(i) : 0});
    }
    return card;
}

}  // namespace sh
