/*
 * Assembles the YAML of a test scene from a fixed middle part and two pieces of text from the
 * caller. `data` becomes the value of the top-level `data` key, and `objects` is joined on behind
 * the last entry of the fixed object list. The prefabs between them take their item kind, count
 * and room as parameters, so a test can set up racks, hatches and stoves in a line each.
 */
#pragma once

#include <string>

namespace sh {

/// A scene with a floor, money pools and bare stations, for customers and workers to be tried in. `objects` are lines
/// of a YAML list; `data` are definitions.
inline std::string Diner(const std::string& objects, const std::string& data = "{}") {
    // `data` follows its key on the same line, so a flow mapping such as `{Stove: {...}}` can be
    // passed as it is. The entries in `objects` need their dash in the first column, like the
    // fixed ones above them, or they would not belong to the same list.
    return "data: " + data + R"(
prefabs:
  Thing:
    params: {kind: required}
    Item: {itemType: $kind, size: [1, 0.2, 1], model: Look}
    children: [{name: Look, Model: $kind}]
  TestPlate: {prefab: Thing, with: {kind: CleanPlates}}
  TestDish: {prefab: Thing, with: {kind: DirtyPlates}}
  TestPizza: {prefab: Thing, with: {kind: Pizza}}
  TestTomato: {prefab: Thing, with: {kind: Tomato}}
  TestCheese: {prefab: Thing, with: {kind: Cheese}}
  TestGuest: {prefab: Customer, DinerCustomer: {}}
  Shelf:
    params: {item: required, count: 0, room: 20}
    ItemSource: {itemPrefab: "prefab:${item}", spawnAutomatically: false, maxItems: $room}
    AddInitialItems: {itemPrefab: "prefab:${item}", count: $count}
  Hatch:
    params: {kind: required, room: 20, to: ~}
    ItemSink: {itemType: $kind, maxCapacity: $room, targetSource: $to}
  Stool:
    layer: Table
    BoxCollider: {size: [2, 2, 2], trigger: true}
    BotLocation: {targetLocation: .}
    ItemSource: {itemPrefab: "prefab:TestDish", spawnAutomatically: false}
  Stove:
    params: {stats: required}
    ConveyorBelt: {}
    WorkerConveyor: {newItem: "prefab:TestPizza", sinkSetups: [{sink: First}, {sink: Second, amountNeed: 2}], source: Out,
                     combineLocation: ., readyLocation: ., stats: $stats, conveyorBelt: .}
    children:
      - {name: First, prefab: Hatch, with: {kind: Tomato}, at: [-2, 0, 0]}
      - {name: Second, prefab: Hatch, with: {kind: Cheese}, at: [2, 0, 0]}
      - {name: Out, prefab: Shelf, with: {item: TestPizza}}
objects:
- {prefab: SceneBasics}
- {name: Ground, BoxCollider: {size: [32, 1, 32], center: [0, -0.5, 0]}}
- {name: Values, ItemDataManager: {itemValues: [{itemType: Pizza, reward: {value: 7}}]}}
- {name: Pool, prefab: MoneyPiecePool, with: {size: 10}}
)" + objects;
}

}  // namespace sh
