#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/foundation/stats/common_level_stats.h"
#include "game/foundation/stats/hiring_stats.h"
#include "game/foundation/stats/machine_stats.h"
#include "game/foundation/stats/player_upgrade_stats.h"

namespace sh {

/// A stats asset with the name under which it is exported.
template <class Stats>
struct ExportDataItem {
    std::string name;
    Ref<Stats> stats;

    void Describe(Fields& fields) { fields.Required("name", name).Required("stats", stats); }
};

using ExportDataItemHiring = ExportDataItem<HiringStats>;
using ExportDataItemCooker = ExportDataItem<WorkerConveyorStats>;
using ExportDataItemMachine = ExportDataItem<ConveyorTransformerStats>;
using ExportDataItemSource = ExportDataItem<ConveyorSourceStats>;

/// A designer's tool that writes a restaurant's balancing tables as semicolon-separated text. It has no part in play.
class DataExport : public Component {
public:
    std::string fileName;  ///< Without folder and extension.
    Ref<CommonLevelStats> commonLevelStats;
    Ref<PlayerUpgradeStats> playerUpgradeStats;
    std::vector<ExportDataItemHiring> hiringStats;
    std::vector<ExportDataItemCooker> cookerStats;
    std::vector<ExportDataItemMachine> dishwasherStats;
    std::vector<ExportDataItemSource> foodSourceStats;
    std::vector<ExportDataItemMachine> drinkStats;
    std::vector<ExportDataItemMachine> drinkStats2;
    int sourceLevel = 5;   ///< Written as the level of every source.
    int tablesLevel1 = 0;  ///< Written as the level of the first two tables.
    int tablesLevel2 = 0;  ///< And of all the others.

    /// The folder below which the files go.
    std::filesystem::path outputFolder;

    void Describe(Fields& fields) override;

    /// The open scene's own export, or else a new one that lists the stats of all that the scene holds.
    static DataExport& OfScene();

    // Each replaces "Assets/<fileName>.csv" with its table and returns the text. Failing to write is a fault.
    std::string ExportPlayerUpgradeData() const;
    std::string ExportHiringData() const;
    std::string ExportCookerData() const;
    std::string ExportDishwasherData() const;
    std::string ExportSourceData() const;
    std::string ExportDrinkData() const;
    std::string ExportDrinkData2() const;
    /// This one goes to "DataExport/<fileName>.csv".
    std::string ExportIdleIncome() const;
    /// All of the above, one after another.
    std::string ExportAll() const;
    std::string ExportAllLockedRooms() const;
    std::string ExportTables() const;
    /// The level table, in a file of its own beside the others.
    std::string ExportLevels() const;

private:
    void ListSceneStats();

    std::string PriceText(Price price) const;
    template <class Stats>
    std::string MachineSection(std::string_view title, const std::vector<ExportDataItem<Stats>>& machines) const;

    std::string Write(std::string text, std::string_view folder = "Assets") const;
};

}  // namespace sh
