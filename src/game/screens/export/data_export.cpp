/*
 * Collects a restaurant's stats and turns them into tables of text, one file per export. OfScene
 * finds or builds the exporter; each export then builds its rows with Row, puts prices through
 * PriceText and hands the text to Write. Nearly all exports share one target file, so each call
 * replaces what the one before it wrote, and the last call decides what is left on disk.
 */
#include "game/screens/export/data_export.h"

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/scene/scene.h"
#include "game/foundation/session/game_handler.h"
#include "game/items/locks/experience_lock.h"
#include "game/items/locks/locked_room.h"
#include "game/items/machines/conveyor_source.h"
#include "game/items/machines/dish_washer.h"
#include "game/items/machines/grow_source.h"
#include "game/items/machines/worker_conveyor.h"
#include "game/items/zones/bot_location.h"
#include "game/player/progress/experience_manager.h"
#include "game/player/progress/hiring_manager.h"
#include "game/player/progress/player_upgrade_manager.h"

namespace sh {

SH_COMPONENT(DataExport);

namespace {

/// One line of a table: each cell followed by a semicolon.
template <class... Cells>
std::string Row(const Cells&... cells) {
    // Row("Speed", 2) gives "Speed;2;" and a line break. Cells are not escaped, so a semicolon
    // inside a name would shift the columns after it.
    return (fmt::format("{};", cells) + ...) + "\n";
}

// Creates missing folders first, and hands the text back so that callers such as ExportAll can go
// on using it.
std::string WriteAs(const std::filesystem::path& file, std::string text) {
    std::filesystem::create_directories(file.parent_path());
    if (!WriteFileAtomically(file, text)) throw Fault("cannot write " + file.string());
    return text;
}

/// Lists an asset under its own name, once however many machines share it.
template <class Stats>
void List(std::vector<ExportDataItem<Stats>>& items, Ref<Stats> stats) {
    // Compares the assets themselves, not their names: two different assets with the same name
    // both get a place. Machines without stats are passed over.
    if (stats && std::ranges::count(items, stats, &ExportDataItem<Stats>::stats) == 0) {
        items.push_back({stats->Name(), stats});
    }
}

/// Whether the object is one of `revealed`, or part of one.
bool Contains(const GenericLock::Objects& revealed, const Object& object) {
    // Lock lists may hold empty references, which are skipped here before they are followed.
    return std::ranges::any_of(revealed, [&](const Ref<Object>& whole) { return whole && object.IsWithin(*whole); });
}

/// The level, counted from 1, at which a room's pad appears.
int LevelOf(const LockedRoom& room) {
    for (const Ref<ExperienceLock>& lock : Scene::FindAll<ExperienceLock>()) {
        for (const auto* list : {&lock->toEnableWithScaleUp, &lock->toEnable, &lock->toEnableEarly}) {
            // Locks count levels from 0, so a lock with levelToUnlock 2 yields 3. The first lock
            // found to reveal the room decides.
            if (Contains(*list, room.Owner())) return lock->levelToUnlock + 1;
        }
    }
    // No experience lock reveals the room, so its pad counts as there from the start.
    return 1;
}

/// The price of the innermost room that reveals a seat, as a table may stand in a hall with a price of its own.
Price PriceOf(const BotLocation& seat, const std::vector<Ref<LockedRoom>>& rooms) {
    // Climbs from the seat towards the root, so the nearest revealed object wins. If a table's own
    // room costs 50 and its hall 500, the table is met first and the answer is 50. Only objects
    // named directly in toEnableWithScaleUp count; the climb takes care of those nested inside
    // them.
    for (Ref<Object> part = seat.Owner(); part; part = part->Parent()) {
        for (const Ref<LockedRoom>& room : rooms) {
            if (std::ranges::count(room->toEnableWithScaleUp, part) > 0) return room->originalPrice2;
        }
    }
    return {};
}

}  // namespace

void DataExport::Describe(Fields& fields) {
    fields.Required("fileName", fileName).Required("commonLevelStats", commonLevelStats);
    fields.Required("playerUpgradeStats", playerUpgradeStats).Optional("hiringStats", hiringStats);
    fields.Optional("cookerStats", cookerStats).Optional("dishwasherStats", dishwasherStats);
    fields.Optional("foodSourceStats", foodSourceStats).Optional("drinkStats", drinkStats);
    fields.Optional("drinkStats2", drinkStats2).Optional("sourceLevel", sourceLevel);
    fields.Optional("tablesLevel1", tablesLevel1).Optional("tablesLevel2", tablesLevel2);
}

DataExport& DataExport::OfScene() {
    if (const auto authored = Scene::FindComponent<DataExport>()) return *authored;
    // ListSceneStats follows both instances without a check of its own, so this has to come before
    // it.
    if (!GameHandler::Instance || !PlayerUpgradeManager::Instance) throw Fault(Scene::Name() + " is not a restaurant");
    return *Object::Create("Export")->Add<DataExport>([](DataExport& exporter) { exporter.ListSceneStats(); });
}

// Leaves drinkStats2 empty and the level fields at their defaults. For an exporter made this way
// the second drink table is just its headings, sources are written with level 5, and tables with
// level 0.
void DataExport::ListSceneStats() {
    fileName = Scene::Name();
    commonLevelStats = GameHandler::Instance->commonLevelStats;
    playerUpgradeStats = PlayerUpgradeManager::Instance->stats;
    for (const auto& station : Scene::FindAll<HiringManager>()) List(hiringStats, station->hiringStats);
    for (const auto& cooker : Scene::FindAll<WorkerConveyor>()) List(cookerStats, cooker->stats);
    for (const auto& source : Scene::FindAll<ConveyorSource>()) List(foodSourceStats, source->stats);
    // Beds and conveyors go into one list and so end up in the same source table.
    for (const auto& bed : Scene::FindAll<GrowSource>()) List(foodSourceStats, bed->stats);
    for (const auto& machine : Scene::FindAll<ConveyorTransformer>()) {
        // A dish washer is found among the transformers too, so the cast tells it apart; whatever
        // else transforms items is listed as a drink machine.
        List(machine.As<DishWasher>() ? dishwasherStats : drinkStats, machine->stats);
    }
}

std::string DataExport::PriceText(Price price) const {
    // The price came in by value, so applying the scene's modifier leaves the row in the stats
    // asset as it was.
    return price.Init(commonLevelStats->GetPriceModifier()).ToString();
}

std::string DataExport::ExportPlayerUpgradeData() const {
    std::string text = "PlayerUpgradeData\n";
    const auto addBlock = [&](std::string_view name, const UpgradeTable& table) {
        text += "Name;Level;Price;\n";
        for (const UpgradeLevelData& row : table) text += Row(name, row.levelNeeded, PriceText(row.price2));
        text += "\n";
    };
    addBlock("Speed", playerUpgradeStats->speedUpgradesData);
    addBlock("Capacity", playerUpgradeStats->stackSizeUpgradesData);
    addBlock("StackingSpeed", playerUpgradeStats->stackingSpeedUpgradesData);
    return Write(text);
}

std::string DataExport::ExportHiringData() const {
    std::string text;
    for (const auto& [name, stats] : hiringStats) {
        const auto addBlock = [&](std::string_view title, const UpgradeTable& table) {
            // Price comes before level here, while the player upgrade table has them the other way
            // round. The headings have to change together with the Row call below.
            text += fmt::format("{}\nName;Price;Level;\n", title);
            for (const UpgradeLevelData& row : table) text += Row(name, PriceText(row.price2), row.levelNeeded);
            text += "\n";
        };
        text += name + "\n";
        addBlock("Hire", stats->hiringData);
        addBlock("Capacity", stats->capacityData);
        addBlock("Speed", stats->speedData);
        text += "\n\n";
    }
    return Write(text);
}

// Serves each stats type whose upgradeData rows have price2 and baseDuration. Without machines the
// result is still the title and the headings, so the section keeps its place in ExportAll.
template <class Stats>
std::string DataExport::MachineSection(std::string_view title,
                                       const std::vector<ExportDataItem<Stats>>& machines) const {
    std::string text = fmt::format("{}\nName;Price;Duration;\n", title);
    for (const auto& [name, stats] : machines) {
        for (const auto& row : stats->upgradeData) text += Row(name, PriceText(row.price2), row.baseDuration);
    }
    return text;
}

std::string DataExport::ExportCookerData() const {
    return Write(MachineSection("Cooker", cookerStats));
}

std::string DataExport::ExportDishwasherData() const {
    return Write(MachineSection("Dishwasher", dishwasherStats));
}

std::string DataExport::ExportDrinkData() const {
    return Write(MachineSection("Drinks", drinkStats));
}

std::string DataExport::ExportDrinkData2() const {
    return Write(MachineSection("Drinks", drinkStats2));
}

std::string DataExport::ExportSourceData() const {
    std::string text = "Sources\nName;Level;Price;Interval;\n";
    for (const auto& [name, stats] : foodSourceStats) {
        for (const auto& row : stats->upgradeData)
            text += Row(name, sourceLevel, PriceText(row.price2), row.itemSpawnDelay);
    }
    return Write(text);
}

std::string DataExport::ExportIdleIncome() const {
    std::string text = "IdleIncome\nLevel;Income;\n";
    // Counts from 0, as the index into the income table, whereas LevelOf counts from 1.
    int level = 0;
    // Taken by value, since Init is called on it and the stats must keep their own figures.
    for (Reward income : commonLevelStats->GetIncomePerMinute()) {
        text += Row(level++, income.Init(commonLevelStats->GetRewardModifier()).ToString());
    }
    // Its own folder keeps this table from replacing the one in "Assets" that has the same file
    // name.
    return Write(text, "DataExport");
}

std::string DataExport::ExportAll() const {
    // Each call here also writes its own file, and all but the idle income go to the same one. The
    // joined text must therefore be written last, as it replaces what they left there. Rooms,
    // tables and levels are not part of it.
    const std::array sections{ExportPlayerUpgradeData(), ExportHiringData(), ExportCookerData(), ExportDishwasherData(),
                              ExportSourceData(),        ExportDrinkData(),  ExportDrinkData2(), ExportIdleIncome()};
    return Write(fmt::format("{}", fmt::join(sections, "\n\n\n")));
}

std::string DataExport::ExportAllLockedRooms() const {
    std::vector<Ref<LockedRoom>> rooms = Scene::FindAll<LockedRoom>();
    // Sorting by ID makes the row order independent of the order in which the scene lists its
    // rooms.
    std::ranges::sort(rooms, {}, [](const Ref<LockedRoom>& room) { return room->saveDataID; });
    std::string text = "LockedRooms\nName;Level;Price;\n";
    for (const Ref<LockedRoom>& room : rooms)
        text += Row(room->saveDataID, LevelOf(*room), PriceText(room->originalPrice2));
    return Write(text);
}

std::string DataExport::ExportTables() const {
    std::vector<Ref<BotLocation>> seats = Scene::FindAll<BotLocation>();
    const std::vector<Ref<LockedRoom>> rooms = Scene::FindAll<LockedRoom>();
    Log::Info("Tables: {}, locks: {}, expLocks: {}", seats.size(), rooms.size(),
              Scene::FindAll<ExperienceLock>().size());
    // Orders seats by x, then y, then z. This does more than tidy the output: the order settles
    // which two seats count as the first tables below, so moving a seat in the scene can change
    // the level written for it.
    std::ranges::sort(seats, {}, [](const Ref<BotLocation>& seat) {
        const Vec3 position = seat->Position();
        return std::array{position.x, position.y, position.z};
    });

    constexpr std::size_t kFirstTables = 2;
    std::string text = "Tables\nPosition;Type;Level;Price;\n";
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const Vec3 position = seats[i]->Position();
        // Shows x and z only: a seat at (1.5, 0, -3) reads "(1.5, -3.0)", and seats that differ
        // only in height look alike.
        text += Row(fmt::format("({:.1f}, {:.1f})", position.x, position.z), EnumName(seats[i]->type),
                    i < kFirstTables ? tablesLevel1 : tablesLevel2, PriceText(PriceOf(*seats[i], rooms)));
    }
    return Write(text);
}

std::string DataExport::ExportLevels() const {
    // The experience manager supplies both the file name and the text, so fileName plays no part
    // and the other exports leave this file alone.
    return WriteAs(outputFolder / "Assets" / ExperienceManager::kExportFile,
                   ExperienceManager::Instance->ExportExperienceData());
}

std::string DataExport::Write(std::string text, std::string_view folder) const {
    // With outputFolder left empty the path is relative to the working directory of the process.
    return WriteAs(outputFolder / folder / (fileName + ".csv"), std::move(text));
}

}  // namespace sh
