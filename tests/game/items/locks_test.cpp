/*
 * Follows locks from payment or level to the things that they reveal, and checks that the result
 * outlives a reopened scene. Most tests share kRoom, where paying for one pad reveals a table,
 * brings up the next pad and removes a fence. They pay by walking a player with cash onto the pad
 * or by calling Pay() directly, let the animations play out and reopen to see what was saved. The
 * last test runs the content checks over deliberately broken setups.
 */
#include "engine/render/model.h"
#include "engine/render/virtual_camera.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/items/locks/locked_room.h"
#include "game/player/progress/experience_manager.h"
#include "support/test_records.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

// Pad and Table stand on the same spot, so the table appears where the paying player stands. The
// fixed price of 200 keeps the sums in the tests simple, and the Lamp depends on the second pad.
constexpr const char* kRoom = R"(
  {prefab: PayPad, name: Pad, at: [4, 0, 0],
   with: {id: room, price: {value: 200}, reveals: [Table], then: [NextPad], removes: [Fence]}},
  {prefab: Table, name: Table, at: [4, 0, 0]},
  {prefab: PayPad, name: NextPad, at: [-6, 0, 0], with: {id: next, price: 1, reveals: [Lamp]}},
  {name: Fence}, {name: Lamp})";

TEST(LockedRoom, KeepsPartPaymentAcrossRestartAndStaysOpenOncePaid) {
    TestRestaurant world(kRoom);
    for (const char* hidden : {"Table", "NextPad", "Lamp"}) EXPECT_FALSE(world.Find(hidden).IsActive()) << hidden;
    world.SetCash(150);
    world.WalkTo({4, 0, 0});
    world.Play(3);

    world.Reopen();
    // 150 of 200 was paid before the reopening, which leaves 50 and a fill of 150 / 200 = 0.75.
    EXPECT_EQ(world.Get<LockedRoom>("Pad").GetCurrentPrice(), 50);
    EXPECT_FLOAT_EQ(world.Get<Model>("Pad/DropArea").value, 0.75f);
    world.SetCash(80);
    world.WalkTo({4, 0, 0});
    world.Play(6);
    // The pad takes the missing 50 out of 80 and no more.
    EXPECT_EQ(world.Cash(), 30);
    EXPECT_EQ(world.Find("Table").Scale(), Vec3(1));
    EXPECT_EQ(world.Find("Fence").Scale(), Vec3(0));
    EXPECT_GT(Distance(world.PlayerPosition(), {4, 0, 0}), 1) << "the table grew round the player";
    // The player must be pushed out sideways, not lifted onto the table.
    EXPECT_NEAR(world.PlayerPosition().y, 0, 0.1);
    EXPECT_FALSE(Scene::Find("Pad"));

    world.Reopen();
    EXPECT_TRUE(world.Find("Table").IsActive());
    EXPECT_TRUE(world.Find("NextPad").IsActive());
    // NextPad has been brought up but not paid for, so what it reveals stays hidden.
    EXPECT_FALSE(world.Find("Lamp").IsActive());
    // In the running session the fence merely shrinks to scale 0; after the reopening it no longer
    // exists.
    EXPECT_FALSE(Scene::Find("Fence"));
}

TEST(LockedRoom, PaymentsThatOvershootUnlockOnce) {
    TestRestaurant world(kRoom);
    auto& room = world.Get<LockedRoom>("Pad");
    int unlocks = 0;
    room.OnUnlock.Add(&room, [&] { ++unlocks; });
    // 4 more than the price, and the next payment arrives when the room is already unlocked. The
    // fill must stop at 1 instead of 204 / 200 = 1.02.
    room.Pay(204);
    room.Pay(1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(room.dropAreaRenderer->value, 1);
}

TEST(LockedRoom, FallsBackOnAnOldSaveWhenItsOwnPriceIsUnreadable) {
    TestRestaurant world(kRoom);
    // The text begins with digits, so a lenient parser would read 12. It has to count as
    // unreadable, which makes the older record with 70 the source.
    GameSaver::Instance->SetData(kTestRecord, "room", "12 apples");
    GameSaver::Store(kTestRecord, GameSaver::GetId("lr", world.Find("Pad")), 70);
    world.Reopen();
    EXPECT_EQ(world.Get<LockedRoom>("Pad").GetCurrentPrice(), 70);
}

TEST(GenericLock, FinishesItsRevealWhileItIsHidden) {
    TestRestaurant world(R"(
      {prefab: PlainLock, with: {reveals: [Inner]}},
      {prefab: PlainLock, name: Inner, with: {then: [Lamp]}}, {name: Lamp})");
    ASSERT_FALSE(world.Find("Inner").IsActive());
    // Inner is itself still hidden. Its own chain must run to the end all the same, or the Lamp
    // behind it would never appear.
    world.Get<GenericLock>("Inner").Unlock(false);
    world.Play(1.5);
    EXPECT_TRUE(world.Find("Lamp").IsActive());
}

TEST(ExperienceLock, WaitsForTheLevelUpToEndAndRevealsUnderItsCamera) {
    TestRestaurant world(R"(
      {prefab: LevelLock, with: {level: 1, reveals: [Lamp], camera: Shot}},
      {prefab: RevealCamera, name: Shot, at: [20, 0, 0]}, {name: Lamp})");
    ExperienceManager::Instance->AddExperience(100);
    // The level is reached by now, yet the lock has to hold back until the event below, however
    // long that takes.
    world.Play(8);
    EXPECT_FALSE(world.Find("Lamp").IsActive());

    Hub::emit<HubEvent::LevelUpEnd>();
    ASSERT_TRUE(world.PlayUntil([&] { return world.Find("Lamp").IsActive(); }));
    // Read at the very moment when the Lamp appears: the reveal must happen in view of Shot, not
    // before the camera has moved there.
    EXPECT_EQ(world.Get<CameraBrain>().LiveCamera()->Owner().name, "Shot");
    world.Play(2);
    EXPECT_TRUE(FocusHandler::Instance->IsDefaultFocus());
    EXPECT_EQ(world.Get<CameraBrain>().LiveCamera()->Owner().name, "PlayCamera");

    world.Reopen();
    // After reopening, the reveal is restored without another level-up event.
    EXPECT_TRUE(world.Find("Lamp").IsActive());
}

TEST(KitChecks, ReportWhatWouldStallARestaurant) {
    // Objects with one defect each, and a part of the message expected for it. They are added to
    // kRoom, so the first pad clashes with the id that is in use there.
    const std::pair<const char*, const char*> cases[] = {
        {"{prefab: PayPad, name: Twin, with: {id: room, price: 1}}", "is also that of"},
        {"{prefab: PayPad, with: {id: a/b, price: 1}}", "cannot name a file"},
        {"{prefab: PayPad, with: {id: free, price: 0}}", "has no price"},
        {"{prefab: PlainLock, with: {reveals: [Big]}}, {name: Big, scale: 2}", "must have scale 1"},
        {"{prefab: PlainLock, with: {then: [Kid]}, children: [{name: Kid}]}", "destroyed with the lock"},
        {"{prefab: AutoCooker, with: {first: Tomato, second: Cheese, dish: Pizza, stats: OneSink}}", "each of 2 sinks"},
        {"{ItemSink: {}}", "no wildcard"},
    };
    for (const auto& [objects, message] : cases) {
        SCOPED_TRACE(objects);
        const TestWorld world(fmt::format(R"(
          objects: [{}, {}]
          data: {{OneSink: {{type: ConveyorTransformerStats, saveDataId: one, upgradeData: [
            {{price2: 0, baseDuration: 1, sourceCapacity: 1, sinkCapacities: [1]}}]}}}})",
                                          kRoom, objects));
        Problems problems;
        // Inactive components are included, since locks keep much of the content hidden at the
        // start.
        for (const auto& component : Scene::FindAll<Component>(Inactive::Include)) component->Check(problems);
        // Exactly one problem also proves that kRoom itself raises none. The assertion guards the
        // index below.
        ASSERT_EQ(problems.All().size(), 1);
        EXPECT_NE(problems.All()[0].find(message), std::string::npos) << problems.All()[0];
    }
}

}  // namespace
}  // namespace sh
