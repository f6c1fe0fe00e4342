/*
 * Builds a small restaurant from a scene text, runs three exports on it and compares the CSV text
 * they yield. Two exports leave files named after the scene, which are read back from disk, and
 * the last returns its table. The second replaces the Assets file of the first, so the checks on
 * that file depend on the order of calls.
 */
#include "game/screens/export/data_export.h"

#include "support/test_world.h"

namespace sh {
namespace {

TEST(DataExport, WritesTheTablesOfWhatTheSceneHolds) {
    const TestWorld world(R"(
objects:
  - prefab: RestaurantBasics
    with: {restaurant: Buffet, levelStats: Diner, levels: Levels, upgrades: Legs}
  - {prefab: IngredientSource, repeat: 2, with: {item: Tomato, stats: Tomatoes}}
  - {prefab: Table, name: Dear, at: [9, 0, 2], with: {seats: 1}}
  - {prefab: BarTable, name: Free, at: [-9, 0, 2], with: {seats: 1}}
  - {prefab: PayPad, name: Late, with: {id: room2, price: 50, reveals: [Dear]}}
  - {prefab: PayPad, with: {id: room10, price: {value: 7}}}
  - {prefab: LevelLock, with: {level: 3, reveals: [Late]}}
data:
  Diner: {type: CommonLevelStats, saveDataId: diner, statsData: {incomePerMinute2: [1, 100]}}
  Levels: {type: ExperienceDataSO, experienceData: [{mainTitle: Cook, title: Cook I, experienceNeeded: 0}]}
  Legs: {type: PlayerUpgradeStats, saveDataId: legs, speedUpgradesData: [{price2: 5, levelNeeded: 2}],
         stackSizeUpgradesData: [1], stackingSpeedUpgradesData: [2]}
  Tomatoes: {type: ConveyorSourceStats, saveDataId: tomatoes, upgradeData: [{price2: 2, itemSpawnDelay: 1.5, sourceCapacity: 1}]}
)");
    const TemporaryFolder out;
    DataExport& exporter = DataExport::OfScene();
    exporter.outputFolder = out.Path() / "new";
    const auto written = [&](const char* folder) {
        return *ReadFile(exporter.outputFolder / folder / "TestScene.csv");
    };

    // A plain number in the scene comes out thirtyfold, so a price2 of 5 reads 150, while the
    // value 7 of room10 stays 7.
    exporter.ExportAll();
    EXPECT_TRUE(
        written("Assets").starts_with("PlayerUpgradeData\nName;Level;Price;\nSpeed;2;150;\n\nName;Level;Price;\n"));
    // Two sources share Tomatoes, yet the stats make a single row.
    EXPECT_TRUE(written("Assets").find("Interval;\nTomatoes;5;60;1.5;\n\n\n\nDrinks\n") != std::string::npos);
    EXPECT_EQ(written("DataExport"), "IdleIncome\nLevel;Income;\n0;30;\n1;3K;\n");

    exporter.ExportAllLockedRooms();
    // The lock at level 3 reveals room2's pad, which is listed at 4; room10 has no lock and gets
    // 1.
    EXPECT_EQ(written("Assets"), "LockedRooms\nName;Level;Price;\nroom10;1;7;\nroom2;4;1.5K;\n");
    // A row takes the seat's place: Dear stands at z 2 but reads 2.5. Its price is that of the pad
    // revealing it.
    world.Find("Free/Seat0").SetPosition({-9, 0, 2});
    world.Find("Dear/Seat0").SetPosition({9, 0, 2.5f});
    EXPECT_EQ(exporter.ExportTables(),
              "Tables\nPosition;Type;Level;Price;\n(-9.0, 2.0);BarTable;0;0;\n(9.0, 2.5);Table;0;1.5K;\n");
}

}  // namespace
}  // namespace sh
