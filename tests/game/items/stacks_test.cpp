/*
 * Checks how items pass between stacks, from a bare ItemStack up to the counters, crates, bins,
 * workers and players that own one. The first tests lay a stack over a plain root object by hand,
 * while the later ones place prefabs and let simulated time carry the items. An added item counts
 * at once but is ready only when its flight has ended, and several checks look at the moment
 * between the two. Refs to items turn false when the item is destroyed, which is how a test learns
 * that one is gone.
 */
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "game/foundation/core/hub.h"
#include "game/items/locks/generic_lock.h"
#include "game/items/stacks/item_data_manager.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/items/zones/bot_location.h"
#include "game/player/boosts/boost_manager.h"
#include "game/player/progress/player_upgrade_manager.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

using Flight = ItemStackTransformType;

Ref<Item> NewItem(std::string_view kind) {
    return Object::Instantiate(kind)->Get<Item>();
}

TEST(ItemStack, EveryFlightEndsInOneTidyColumnOnAMovingRoot) {
    for (const Flight flight : {Flight::Teleport, Flight::LiftAndDrop, Flight::Linear, Flight::BezierJump}) {
        SCOPED_TRACE(EnumName(flight));
        // The scale of 2 and the offset tell world from local space: the column is checked in
        // world units, with each item's size.y taken as it is and not doubled.
        TestWorld world("[{name: Root, at: [4, 1, 0], scale: 2}]");
        Object& root = world.Find("Root");
        ItemStack stack;
        stack.Init(root, ItemStackType::VerticalStack, flight);
        int landings = 0;
        for (const char* kind : {"Tomato", "Pizza", "Cheese"}) {
            stack.AddItemToStack(NewItem(kind), ItemStack::kTop, false, [&] { ++landings; });
        }
        EXPECT_EQ(stack.GetAllItemCount(), 3);
        // No time has passed since the adds, so only Teleport has landed its items; the other
        // flights are still in the air.
        EXPECT_EQ(stack.GetReadyItemCount(), flight == Flight::Teleport ? 3 : 0);
        // The root moves after the flights were started, and the positions checked below are
        // measured from its new place. A flight that kept its first target would end beside the
        // column.
        root.SetPosition({6, 1, 3});
        world.Play(0.6);

        // One goes in underneath while another is taken from the middle.
        stack.AddItemToStack(NewItem("Steak"), ItemStack::kBottom);
        world.Play(0.2);
        // With Steak underneath, the order is Steak, Tomato, Pizza, Cheese. Taking Pizza out must
        // close the gap, so Cheese comes down onto Tomato.
        EXPECT_EQ(stack.RemoveItemFromStack(ItemType::Pizza)->itemType, ItemType::Pizza);
        world.Play(1);

        // Steak was added without a callback, so the count stays at the three from the loop.
        EXPECT_EQ(landings, 3);
        std::vector<ItemType> kinds;
        float height = 0;
        for (const Ref<Item>& item : stack.GetItems()) {
            kinds.push_back(item->itemType);
            // The height grows only after the check, so the lowest item is expected at the root
            // itself and the next one at the lowest one's size.y.
            EXPECT_LT(Distance(item->Position(), root.Position() + kUp * height), 0.01f);
            height += item->size.y;
        }
        EXPECT_EQ(kinds, (std::vector{ItemType::Steak, ItemType::Tomato, ItemType::Cheese}));
        EXPECT_NEAR(stack.GetStackHeight(), height, 1e-4);
    }
}

TEST(ItemStack, AFlightCutShortLandsTheItemOrFreesItsPlace) {
    TestWorld world("[{name: Root}]");
    ItemStack stack;
    stack.Init(world.Find("Root"), ItemStackType::VerticalStack, Flight::BezierJump);
    const Ref<Item> stopped = NewItem("Pizza");
    const Ref<Item> destroyed = NewItem("Tomato");
    stack.AddItemToStack(stopped);
    stack.AddItemToStack(destroyed);
    world.Step();

    // Stopping the tweens counts as landing: this item is ready at once, while the other is still
    // flying, which makes one of two.
    KillTweens(stopped->Owner());
    EXPECT_EQ(stack.GetReadyItemCount(), 1);
    // An item destroyed in flight gives its place back, so both the count and the stack's height
    // fall to those of the pizza alone.
    destroyed->Owner().Destroy();
    world.Play(1);
    EXPECT_EQ(stack.GetAllItemCount(), 1);
    EXPECT_NEAR(stack.GetStackHeight(), stopped->size.y, 1e-4);
}

TEST(ItemStack, AnItemTakenFromAHiddenStackIsVisible) {
    for (const Flight flight : {Flight::None, Flight::Teleport}) {
        TestWorld world("[{name: Root}]");
        ItemStack stack;
        stack.Init(world.Find("Root"), ItemStackType::Hidden, flight);
        const Ref<Item> item = NewItem("Pizza");
        stack.AddItemToStack(item);
        EXPECT_FALSE(item->Owner().IsActive());
        // An index past the end is not refused: with one item in the stack, 7 still yields that
        // item. Hiding had switched its object off, and removal has to switch it on again.
        EXPECT_EQ(stack.RemoveItemFromStack(7), item);
        EXPECT_TRUE(item->Owner().IsActive());
    }
}

TEST(ItemDataManager, TheFirstOfTwoRowsHolds) {
    TestWorld world(R"(
      - ItemDataManager: {itemValues: [{itemType: Pizza, reward: {value: 7}}, {itemType: Pizza, reward: {value: 9}}]})");
    // Of the rows worth 7 and 9 the first one counts and the second is only logged. A type without
    // a row, such as Tomato, is worth 0.
    EXPECT_EQ(NewItem("Pizza")->Value(), 7);
    EXPECT_EQ(NewItem("Tomato")->Value(), 0);
    EXPECT_TRUE(world.Logged("Pizza has a second row"));
}

TEST(Counter, PassesItemsOnAndKeepsACancelledFullSignHidden) {
    TestRestaurant world("{prefab: Counter, name: Pizzas, at: [9, 0, 0], with: {item: Pizza, capacity: 2, stock: 1}}");
    auto& counter = world.Get<ItemSource>("Pizzas");
    auto& sink = world.Get<ItemSink>("Pizzas");
    const Object& sign = world.Find("Pizzas/Full");

    // One pizza is in stock and two fit, so this one fills the counter. The sink hands it straight
    // to the source on the same object, which is why its own stack stays at 0 while the text
    // already says 2/2.
    sink.AddItem(true, NewItem("Pizza"));
    EXPECT_EQ(sink.CanReceiveAmount(), 0);
    EXPECT_EQ(sink.GetItemStack().GetAllItemCount(), 0);
    EXPECT_EQ(counter.capacityText->Text(), "2/2");
    world.Play(0.6);
    EXPECT_TRUE(sign.IsActive());

    counter.AddItem(NewItem("Pizza"));
    counter.AddItem(NewItem("Pizza"));
    // No time passes between the adds and this pick-up, so a full sign that they had set going
    // must be called off here. The second played afterwards would let a late one show.
    counter.PickUpItem(true, ItemStack::kBottom);
    world.Play(1);
    EXPECT_FALSE(sign.IsActive());
}

TEST(ItemSource, SpawnsAgainOnceALockRevealsIt) {
    TestRestaurant world(R"(
      {prefab: SupplyCrate, name: Crate, at: [9, 0, 0], with: {item: Apple, capacity: 3, seconds: 0.2}},
      {prefab: PlainLock, name: Lock, with: {reveals: [Crate]}})");
    // Ten spawn intervals of 0.2 seconds go by while the crate is still locked away. Spawning must
    // start afresh after the unlocking and not depend on a routine begun before it.
    world.Play(2);
    world.Get<GenericLock>("Lock").Unlock(false);
    world.Play(3);

    const auto& source = world.Get<ItemSource>("Crate");
    EXPECT_EQ(source.GetReadyCount(), 3);
    // Counting is not enough here: the apples must also have ended up at full size after the
    // reveal.
    for (const Ref<Item>& item : source.itemStack.GetItems()) EXPECT_NEAR(item->Owner().Scale().y, 1, 0.01);
}

TEST(Stacker, TakesWhatFitsAndDropsOnlyWhatIsAccepted) {
    TestRestaurant world(R"(
      {prefab: SupplyCrate, at: [0, 0, 1.6], with: {item: Apple, capacity: 6, seconds: 0.1}},
      {prefab: Bin, at: [5, 0, 1.35]})");
    auto& stacker = world.Get<Stacker>("Player");
    stacker.AddItemToStack(NewItem("CleanPlates"));
    world.Play(4);
    // The plates take one of the player's four places, so three of the crate's six apples fit.
    EXPECT_EQ(stacker.GetItemCount(), 4);
    EXPECT_TRUE(stacker.maxStackSign->IsActive());
    stacker.RemoveItemFromStack(ItemStack::kTop)->Owner().Destroy();
    // This Ref does not keep the apple alive, so it can show later that the bin destroyed it.
    const Ref<Item> apple = stacker.itemStack.PeekItemFromStack(ItemStack::kTop);

    world.WalkTo({5, 0, 0});
    world.Play(2);
    ASSERT_EQ(stacker.GetAllItemCount(), 1);
    // The plates lay below the apples and are not accepted by the bin, so they must be what is
    // left in the hand.
    EXPECT_TRUE(stacker.itemStack.ContainsType(ItemType::CleanPlates, false));
    EXPECT_FALSE(apple) << "the bin keeps what lands in it";
    EXPECT_FALSE(stacker.maxStackSign->IsActive());
}

TEST(Stacker, ResumesAtATableItAlreadyStandsAtAndFreesTheSeat) {
    TestRestaurant world(R"(
      {prefab: Table, at: [9, 0, 0], set: {Seat0: {AddInitialItems: {count: 1}}}},
      {prefab: Worker, name: Cleaner, at: [7, 0, 0]})");
    auto& seat = world.Get<BotLocation>("Seat0");
    auto& stacker = world.Get<Stacker>("Cleaner");
    seat.Reserve();
    world.Play(2);
    EXPECT_EQ(stacker.GetAllItemCount(), 0);

    // The worker never moves in this test, so the table is not touched anew. Leaving manual mode
    // must therefore pick up at the place already reached, and taking the only leftover must end
    // the reservation made above.
    stacker.SetManualOnly(false);
    world.Play(1);
    EXPECT_EQ(stacker.GetItemCount(), 1);
    EXPECT_FALSE(seat.IsReserved());
}

TEST(Stacker, GoesOnLoadingAfterAScreenThatInterruptedIt) {
    TestRestaurant world("{prefab: SupplyCrate, at: [0, 0, 1.6], with: {item: Apple, seconds: 2}}");
    auto& stacker = world.Get<Stacker>("Player");
    world.Play(3);
    Hub::emit<HubEvent::DisableControls>();
    // Emptied after the controls went off, so that an item seen later can only be a new pick-up.
    // Five seconds cover two of the crate's spawn intervals and must still bring none.
    stacker.RemoveAllItemsFromStack();
    world.Play(5);
    EXPECT_EQ(stacker.GetAllItemCount(), 0);

    Hub::emit<HubEvent::EnableControls>();
    // The player has not moved, so loading has to resume from the event alone.
    world.Play(1);
    EXPECT_GT(stacker.GetAllItemCount(), 0);
}

TEST(Stacker, CarriesMoreWithABoostAndWithAnUpgrade) {
    TestRestaurant world("{prefab: SupplyCrate, at: [0, 0, 1.6], with: {item: Apple, seconds: 0.1}}");
    const auto carriedInTheEnd = [&] {
        world.Play(6);
        return world.Get<Stacker>("Player").GetAllItemCount();
    };
    EXPECT_EQ(carriedInTheEnd(), 4);
    BoostManager::Instance->ActivateBoost(BoostType::PlayerStackSize, 5);
    // The boost runs for 5 of the 6 seconds played. Its two extra items stay in the hand after it
    // has ended.
    EXPECT_EQ(carriedInTheEnd(), 6);
    PlayerUpgradeManager::Instance->UpgradeStackSizeAction(false);
    // The range from 4 to 26 is 22 wide, and half of it on top of 4 makes 15.
    EXPECT_EQ(carriedInTheEnd(), 15) << "halfway up the ladder from 4 to 26, with the boost over";
}

TEST(ItemManager, LeavesDishesOnTheFirstSeatsOfANewRestaurantAndAddsAPlateForEachTableSeat) {
    TestRestaurant world(R"(
      {prefab: Table, name: Dining, at: [9, 0, 0]}, {prefab: BarTable, at: [9, 0, 9]},
      {prefab: OutputTray, name: Plates, at: [-9, 0, 0], with: {item: CleanPlates}},
      {ItemManager: {addInitialItemsOnstart: [Dining/Seat0], addInitialItemsTables: [Plates]}})");
    for (const int leftovers : {1, 0}) {
        world.Play(1);
        EXPECT_EQ(world.Get<ItemSource>("Dining/Seat0").GetReadyCount(), leftovers);
        EXPECT_EQ(world.Get<BotLocation>("Dining/Seat0").IsReserved(), leftovers > 0);
        EXPECT_EQ(world.Get<ItemSource>("Plates").GetReadyCount(), 2);
        // Setting the level before the reopening makes the second pass start a restaurant that is
        // no longer new. Its seat is then empty and unreserved, while the plates come to 2 again
        // and do not add up to 4.
        if (leftovers > 0) world.SetLevel(1);
        world.Reopen();
    }
}

TEST(PlayerStackWobbler, KeepsSwayingAboveADestroyedItemAndPutsModelsBack) {
    TestRestaurant world;
    auto& stacker = world.Get<Stacker>("Player");
    for (int i = 0; i < 8; ++i) stacker.AddItemToStack(NewItem("Pizza"));
    world.Play(1);
    stacker.RemoveItemFromStack(ItemStack::kBottom)->Owner().Destroy();
    const Ref<Item> top = stacker.itemStack.PeekItemFromStack(ItemStack::kTop);

    world.Run({1, 0}, 1);
    // The sway shifts only the model inside the item. Running makes it trail behind, which is
    // negative z in the item's own space.
    EXPECT_LT(top->model->LocalPosition().z, -0.01f);
    stacker.RemoveItemFromStack(ItemStack::kTop);
    world.Run({1, 0}, 0.5);
    // The offset has to be exactly zero once the item has left the stack, or the model would stay
    // askew wherever the item goes next.
    EXPECT_EQ(top->model->LocalPosition(), Vec3(0));
}

}  // namespace
}  // namespace sh
