/*
 * Leads a player through short tutorials in test restaurants and checks which instruction is
 * shown, where the guide line ends and what stays hidden or opens on the way. Walking, paying and
 * events handed to the manager complete the steps; the manager moves its index on, opens locks and
 * takes the upgrade pad out of play or puts it back. The tests of the fixture share one layout
 * with three main steps and one started by a zone. Those on full hands build their own, as stock
 * and capacity decide what is shown there.
 */
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/line.h"
#include "engine/ui/label.h"
#include "game/foundation/core/hub.h"
#include "game/items/locks/locked_room.h"
#include "game/screens/tutorial/tutorial_event_manager.h"
#include "support/screen_helpers.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

/// Cash to pick up, a pad to pay and, a level later, a zone's and a plain action; with an upgrade pad to hide
/// meanwhile.
class Tutorial : public testing::Test {
protected:
    static TutorialEventManager& Manager() { return *TutorialEventManager::Instance; }

    /// The instruction on the screen, once the next step has had time to come up.
    std::string Instruction() {
        // Asking is not free of effect: each call plays two more seconds, which count towards
        // whatever the test times next.
        world.Play(2);
        Element& banner = OnScreen("TutorialInstruction");
        return banner.IsShown() ? banner.Require<Label>()->Text() : "";
    }

    bool IsUpgradePadInPlay() const {
        // The pad blocks and shows its price together or not at all; a half-hidden pad fails here,
        // whichever answer the caller expects.
        const bool solid = world.Find("Crate/Pad").Get<Collider>()->IsEnabled();
        EXPECT_EQ(world.Find("Crate/Pad/Price").IsActive(), solid);
        return solid;
    }

    // Thirty in cash is what a price of 1 in the layout comes to.
    void PayPad() { world.Get<LockedRoom>("Room").Pay(30); }

    // A step opens its locks when it is completed: Plant is missing during "cash" and there during
    // "room". The upgrade pad goes out of play after the first step and comes back after the
    // second. The third step waits for level 1, so at level 0 the tutorial ends after two.
    TestRestaurant world{R"(
        {prefab: StartingCash, name: Cash, at: [4, 0, 0], with: {id: cash, value: 10}},
        {prefab: PayPad, name: Room, at: [-6, 0, 0], with: {id: room, price: 1}},
        {prefab: IngredientSource, name: Crate, at: [0, 0, 12], with: {item: Tomato, stats: CrateStats, upgradeAt: [3, 0, 0]},
         set: {Pad: {TutorialCheater: {}}}},
        {prefab: PlainLock, name: PlantLock, with: {reveals: [Plant]}}, {name: Plant},
        {prefab: PlainLock, name: LampLock, with: {reveals: [Lamp]}}, {name: Lamp},
        {prefab: TutorialZone, name: Zone, at: [0, 0, -6], with: {id: zone}},
        {prefab: Tutorial, with: {
          steps: [
            {eventType: Used, target: Cash, instruction: cash, locksToOpen: [PlantLock], cheatsToActivate: [Crate/Pad]},
            {eventType: Unlocked, target: Room, instruction: room, cheatsToRemove: [Crate/Pad]},
            {eventType: SourceUsed, target: Crate/Out, instruction: crate, levelNeeded: 1, locksToOpen: [LampLock]}],
          triggeredSteps: [{triggerer: Zone, step: {eventType: SourceUsed, target: Crate/Out, instruction: zone}}]}})",
                         R"(CrateStats: {type: ConveyorSourceStats, saveDataId: crate, upgradeData: [
                              {itemSpawnDelay: 1, sourceCapacity: 2}, {price2: 1, itemSpawnDelay: 1, sourceCapacity: 3}]})"};
};

TEST_F(Tutorial, LeadsThroughItsStepsAndGoesOnFromTheSameOneAfterARestart) {
    EXPECT_EQ(Instruction(), "cash");
    EXPECT_EQ(Flat(world.Get<Line>("GuideLine").points.back()), Vec3(4, 0, 0));
    EXPECT_FALSE(world.Find("Plant").IsActive());

    world.WalkTo({4, 0, 0});
    // The first run looks at the state as play left it, the second at the same state loaded from
    // the save.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Instruction(), "room");
        EXPECT_TRUE(world.Find("Plant").IsActive());
        EXPECT_FALSE(IsUpgradePadInPlay());
        EXPECT_FALSE(Manager().IsTutorialCompletedForLevel());
        world.Reopen();
    }

    // The loop above ended by reopening the scene, which needs time to bring its step up again
    // before the pad is paid.
    world.Play(2);
    PayPad();
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Instruction(), "");
        EXPECT_TRUE(IsUpgradePadInPlay());
        EXPECT_TRUE(Manager().IsTutorialCompletedForLevel());
        world.Reopen();
    }
}

TEST_F(Tutorial, RemembersAnEarlyUnlockButNotAnEarlyPickUpAndNeverRepeatsAStep) {
    PayPad();
    // Too early to count: at level 1 the "crate" step must still ask for it.
    Manager().AddEvent(TutorialEventType::SourceUsed, world.Find("Crate/Out"));
    world.Play(3);
    world.WalkTo({4, 0, 0});
    EXPECT_EQ(Instruction(), "");
    // The cash completes step 0, and the pad paid beforehand completes step 1 without its
    // instruction being needed, which leaves index 2.
    EXPECT_EQ(Manager().GetTutorialIndex(), 2);

    world.SetLevel(1);
    Hub::emit<HubEvent::LevelUpEnd>();
    EXPECT_EQ(Instruction(), "crate");
    Manager().AddEvent(TutorialEventType::SourceUsed, world.Find("Crate/Out"));
    EXPECT_EQ(Instruction(), "");
}

TEST_F(Tutorial, ForcedCompletionAppliesEveryRemainingStepStartedOrNot) {
    Manager().ForceCompleteTutorial();
    EXPECT_EQ(Instruction(), "");
    EXPECT_TRUE(world.Find("Plant").IsActive());
    EXPECT_TRUE(world.Find("Lamp").IsActive());
    EXPECT_TRUE(IsUpgradePadInPlay());
    // One past the last of the three steps, although the third needs a level that was never
    // reached.
    EXPECT_EQ(Manager().GetTutorialIndex(), 3);
}

TEST_F(Tutorial, AZoneStartsItsStepOnceAndLeavesTheMainOrderAlone) {
    // Leaves just the step that waits for level 1, so that no main instruction competes with that
    // of the zone.
    Manager().SetTutorialIndex(2);
    world.Reopen();
    world.WalkTo({0, 0, -6});
    EXPECT_EQ(Instruction(), "zone");
    Manager().AddEvent(TutorialEventType::SourceUsed, world.Find("Crate/Out"));
    // The waiting main step asks for the very same event from the same source, yet only the zone's
    // step may use it up.
    EXPECT_EQ(Manager().GetTutorialIndex(), 2);
    world.Reopen();
    // A zone that has done its work is gone from the reopened scene, so its step cannot start
    // twice.
    EXPECT_FALSE(Scene::Find("Zone"));
}

TEST_F(Tutorial, TheHandComesBackUntilOneTouchHasLastedLongEnough) {
    const Element& hand = OnScreen("TutorialHandScreen");
    world.Play(2.1);
    // The order matters: after half a second the hand returns, and the second round needs it on
    // the screen to begin. A full second is long enough to dismiss it for good.
    for (const auto [seconds, comesBack] : {std::pair{0.5, true}, {1.0, false}}) {
        EXPECT_TRUE(hand.IsShown());
        Use<Input>().Press({270, 400});
        world.Play(seconds);
        EXPECT_FALSE(hand.IsShown());
        Use<Input>().Release({270, 400});
        world.Step();
        EXPECT_EQ(hand.IsShown(), comesBack);
    }
}

TEST(TutorialHelp, LeadsFullHandsToTheBinAndDoesNotAskToFillWhatIsFull) {
    TestRestaurant world(R"(
        {prefab: SupplyCrate, at: [0, 0, 4], with: {item: Tomato, seconds: 0.2}},
        {prefab: SupplyCrate, name: Cheeses, at: [4, 0, 4], with: {item: Cheese}},
        {prefab: Counter, name: Full, at: [8, 0, -4], with: {item: Cheese, capacity: 2, stock: 2}},
        {prefab: Bin, name: Bin, at: [-4, 0, 4]},
        {prefab: Tutorial, with: {steps: [{eventType: SinkUsed, target: Full/In, instruction: fill},
                                          {eventType: SourceUsed, target: Cheeses/Out, instruction: cheese}]}})");
    // Reads the banner and the line as they are, without playing on, so the moments checked below
    // are set by the test alone.
    const auto expectGuidance = [&](std::string_view instruction, std::string_view target) {
        EXPECT_EQ(OnScreen("TutorialInstruction").Require<Label>()->Text(), instruction);
        EXPECT_EQ(Flat(world.Get<Line>("GuideLine").points.back()), Flat(world.Find(target).Position()));
    };
    world.WalkTo({0, 0, 2.5f});
    world.Play(4);
    // The "fill" step never shows, as its counter holds 2 of 2. The tomatoes being picked up have
    // no counter here, so in the end they can only go to the bin.
    expectGuidance("cheese", "Cheeses/Out");
    world.Play(6);
    expectGuidance("Hands full? Use the bin", "Bin/In");
    world.WalkTo(world.Find("Bin/In").Position());
    world.Play(1);
    expectGuidance("cheese", "Cheeses/Out");
}

TEST(TutorialHelp, SendsNobodyToTheBinWithALoadThatACounterHasRoomFor) {
    // With no stock the counter has room for 24 tomatoes, and the instruction stays; with 24 it
    // has none, and the bin is the way out.
    for (const int stock : {0, 24}) {
        SCOPED_TRACE(fmt::format("{} of 24 on the counter", stock));
        // Doubled braces come out of the formatting as single ones; the lone pair takes the stock.
        TestRestaurant world(fmt::format(R"(
            {{prefab: SupplyCrate, at: [0, 0, 4], with: {{item: Tomato, seconds: 0.2}}}},
            {{prefab: SupplyCrate, name: Cheeses, at: [4, 0, 4], with: {{item: Cheese}}}},
            {{prefab: Counter, name: Tomatoes, at: [8, 0, -4], with: {{item: Tomato, capacity: 24, stock: {}}}}},
            {{prefab: Bin, name: Bin, at: [-4, 0, 4]}},
            {{prefab: Tutorial, with: {{steps: [{{eventType: SourceUsed, target: Cheeses/Out, instruction: cheese}}]}}}})",
                                         stock));
        world.WalkTo({0, 0, 2.5f});
        // As long as the four and six seconds after which the test above is sent to the bin, so
        // "cheese" is not merely shown because the hands are still filling.
        world.Play(10);
        EXPECT_EQ(OnScreen("TutorialInstruction").Require<Label>()->Text(),
                  stock == 0 ? "cheese" : "Hands full? Use the bin");
    }
}

}  // namespace
}  // namespace sh
