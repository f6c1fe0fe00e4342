/*
 * Walks a simulated player into pads, portals and doors and checks when they fill, fire, open a
 * menu or swing. Each test places its own small level and steers with WalkTo, so distance,
 * direction of approach and length of stay are the real input. Hub events and stored tickets
 * supply the remaining conditions, such as blocked controls or a missing advert.
 */
#include "engine/navigation/navigation.h"
#include "engine/render/model.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ui.h"
#include "game/items/zones/rv_enter_zone.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

TEST(EnterZone, FillsOnlyUnderAStandingPlayerAndEntersOnceAStay) {
    TestRestaurant world(
        "{name: Pad, at: [5, 0, 0], Model: enter_pad, SphereCollider: {radius: 3, trigger: true}, EnterZone: {}}");
    int entries = 0;
    world.Get<EnterZone>("Pad").AddTutorialEventListener([&] { ++entries; });
    const auto fill = [&] { return world.Get<Model>("Pad").value; };
    world.Play(1);
    // The pad reaches from x = 2 to x = 8, so 7 and 3 are both inside. The player stays on the pad
    // throughout but keeps walking, which must not fill it.
    for (const float x : {7.0f, 3.0f, 7.0f, 3.0f}) world.WalkTo({x, 0, 0});
    EXPECT_LT(fill(), 0.5f);
    world.Play(4);
    EXPECT_EQ(entries, 1);

    world.WalkTo({1, 0, 0});
    // At x = 1 the player was 4 away from the centre and thus outside; 2.5 is inside again and
    // begins a new stay. After 0.4 seconds the cooldown still holds the fill at 0, and 1.7 seconds
    // later the second entry is in.
    world.WalkTo({2.5f, 0, 0});
    world.Play(0.4);
    EXPECT_EQ(fill(), 0) << "it fills during its cooldown";
    world.Play(1.7);
    EXPECT_EQ(entries, 2);

    world.WalkTo({0, 0, 0});
    Hub::emit<HubEvent::DisableControls>();
    // The pad is moved under a player who stands still, so only the disabled controls can keep it
    // from firing.
    world.Find("Pad").SetPosition(Vec3(0));
    world.Play(3);
    EXPECT_EQ(entries, 2);
}

TEST(RVEnterZone, TakesOnlyAPlayerWithAnAdvertOrATicket) {
    TestRestaurant world("{prefab: AdvertPad, name: Pad, at: [3, 0, 0], with: {target: Ground}}");
    auto& pad = world.Get<RVEnterZone>("Pad");
    for (const int tickets : {0, 1}) {
        DataHandler::Instance->SetData(DataType::AdsTickets, tickets);
        // With no advert ready, the ticket count alone decides whether the pad works.
        Hub::emit<HubEvent::RewardedReady>(false);
        world.WalkTo({3, 0, 0});
        EXPECT_EQ(pad.IsInUse(), tickets > 0);
        EXPECT_EQ(pad.ticketIcon->IsActive(), tickets > 0);
        EXPECT_EQ(pad.spinnerIcon->IsActive(), tickets == 0);
        world.WalkTo({0, 0, 0});
    }
}

TEST(WorldPortal, OpensAMenuThatClosesOrTravels) {
    TestRestaurant world("{prefab: Portal, at: [0, 0, 5], with: {next: Showcase}}");
    const Ref<Element> menu = Ui::Instance->rootElement->Require("WorldPortalMenu");
    const auto enterAndTap = [&](std::string_view button) {
        // Going back to the start first makes each call a new entry into the portal.
        world.WalkTo({0, 0, 0});
        world.WalkTo({0, 0, 3.3f});
        ASSERT_TRUE(world.PlayUntil([&] { return menu->IsShown(); }));
        world.Play(0.5);
        world.Tap(Use<Panel>().ToScreen(menu->Require(button)->Bounds().Center()));
    };
    enterAndTap("Done");
    EXPECT_FALSE(menu->IsShown());
    world.Step(2);
    enterAndTap("ExitRestaurantButton");
    EXPECT_TRUE(world.PlayUntil([] { return Scene::Name() == "Showcase"; }));
}

TEST(WorldPortal, IsWalkedThroughFromBehindBetweenItsSolidPosts) {
    TestRestaurant world("{prefab: Portal, at: [0, 0, 5]}");
    const Ref<Element> menu = Ui::Instance->rootElement->Require("WorldPortalMenu");
    // Goes round the portal at x = 3 and ends behind it, in line with a post and not with the
    // opening.
    for (const Vec3& waypoint : {Vec3(3, 0, 0), Vec3(3, 0, 9), Vec3(1.3f, 0, 9)}) world.WalkTo(waypoint);
    world.Run({0, -1}, 2);
    // Two seconds of running at the post must not get the player through; the opening at x = 0 is
    // tried next.
    EXPECT_GT(world.PlayerPosition().z, 5.8f);
    world.WalkTo({0, 0, 9});
    world.WalkTo({0, 0, 3.3f});
    EXPECT_TRUE(world.PlayUntil([&] { return menu->IsShown(); }));
    // Navigation finds no walkable point at the portal's centre, although the player has just
    // walked through it.
    EXPECT_FALSE(Use<Navigation>().NearestPoint({0, 0, 5}, 0.3f).has_value());
}

TEST(DoubleDoor, StaysOpenUntilTheLastCharacterHasLeftOrVanished) {
    TestRestaurant world(R"(
      {prefab: SwingDoors, name: Doors, at: [0, 0, 5]},
      {name: Guest, tag: Customer, at: [0.8, 0, 5], CharacterController: {}})");
    const auto swing = [&] {
        world.Play(0.6);
        // The size of the angle is enough, so it does not matter to which side the wing swings.
        return std::abs(DeltaAngle(world.Find("Doors/Left").LocalEuler().y, 0));
    };
    EXPECT_NEAR(swing(), 90, 0.1);
    // The player passes through and leaves, but the guest still stands in the doorway and must
    // hold the doors open.
    world.WalkTo({-0.4f, 0, 10});
    EXPECT_NEAR(swing(), 90, 0.1);
    // The guest vanishes without walking out, and the doors have to notice that too, or they would
    // stay open for good.
    world.Find("Guest").Destroy();
    EXPECT_NEAR(swing(), 0, 0.1);
}

}  // namespace
}  // namespace sh
