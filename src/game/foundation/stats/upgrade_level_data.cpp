/*
 * Describes the fields of an upgrade row and readies a loaded table for use.
 */
#include "game/foundation/stats/upgrade_level_data.h"

#include "engine/content/fields.h"

namespace sh {

void UpgradeLevelData::Describe(Fields& fields) {
    fields.Optional("price2", price2).Optional("levelNeeded", levelNeeded);
}

void PrepareTable(UpgradeTable& table, int& purchases) {
    for (UpgradeLevelData& row : table) row.price2.Init();
    // The count may equal the table's size: with 5 rows, 5 means all are bought.
    purchases = std::clamp(purchases, 0, static_cast<int>(table.size()));
}

}  // namespace sh
