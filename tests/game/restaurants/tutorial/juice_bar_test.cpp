/*
 * Lets an automatic player work through the first restaurant and interrupts it at awkward moments:
 * by quitting, by a kill, by money spent elsewhere or by full hands. Afterwards it checks that the
 * game can still go on and that nothing is paid out twice. The fixture opens the scene for each
 * test, and its PlayUntil and Restart wrap the world's own functions, so most tests are a chain of
 * playing to a condition, restarting and looking again.
 */
#include "engine/platform/input.h"
#include "engine/ui/label.h"
#include "game/agents/customers/line_manager.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/items/locks/locked_room.h"
#include "game/items/stacks/stacker.h"
#include "game/player/money/money_pile.h"
#include "game/player/progress/experience_manager.h"
#include "game/restaurants/tutorial/tutorial_customer_manager.h"
#include "game/screens/tutorial/tutorial_event_manager.h"
#include "support/autoplay.h"
#include "support/screen_helpers.h"

namespace sh {
namespace {

int StepIndex() {
    return TutorialEventManager::Instance->GetCurrentStep();
}

std::int64_t Wallet() {
    return DataHandler::Instance->GetLong(DataType::Money);
}

class JuiceBar : public testing::Test {
protected:
    JuiceBar() {
        world.Open("JuiceBar");
        world.Step();
    }

    /// A tester of its own for each stretch of play, since the game may have been restarted in between.
    [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition, double seconds = 360) {
        Autoplayer autoplayer;
        // Keeps the player in this restaurant, where the conditions of the tests can come true.
        // The portal test uses an autoplayer of its own without this setting.
        autoplayer.travels = false;
        return AutoplayUntil(world, autoplayer, condition, seconds);
    }

    void Restart(double secondsAway = 0) {
        world.Restart(secondsAway);
        // One step lets the scene start, so that a test can read its managers at once.
        world.Step();
    }

    TestWorld world;
};

TEST_F(JuiceBar, GoesOnFromAnyTutorialStepAfterQuitting) {
    const auto steps = std::ssize(TutorialEventManager::Instance->tutorialSteps);
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(step);
        // Once as the step before has just ended, and once while the arrow is up.
        Restart();
        // The index may be ahead of the loop, as a step can end during the play for the one
        // before. The waits below then return at once.
        ASSERT_GE(StepIndex(), step);
        ASSERT_TRUE(PlayUntil([&] { return TutorialEventManager::Instance->GetActiveStep() || StepIndex() > step; }));
        Restart();
        ASSERT_GE(StepIndex(), step);
        ASSERT_TRUE(PlayUntil([&] { return StepIndex() > step; }));
    }
    // After all those restarts the game must still be playable to its next level.
    EXPECT_TRUE(PlayUntil([] { return ExperienceManager::Instance->GetLevel() == 2; }));
}

TEST_F(JuiceBar, GivesTheStartingCashOnceAlsoToAGameKilledAsItIsTaken) {
    ASSERT_TRUE(PlayUntil([] { return Wallet() == 60; }));
    // The files are taken from the disk at the very moment the cash arrives, so nothing that an
    // orderly quit would save is in them.
    world.RestartKilled(world.FilesOnDisk());
    // The first pass looks at the game after the kill, the second after a normal restart. Cash in
    // the wallet and an empty pile together mean that it was neither lost nor handed out again.
    for (int restart = 0; restart < 2; ++restart) {
        world.Play(5);
        EXPECT_EQ(Wallet(), 60);
        EXPECT_EQ(world.Get<CollectableMoneyPile>().GetValue(), 0);
        Restart();
    }
    EXPECT_TRUE(PlayUntil([] { return StepIndex() > 2; }, 60));
}

TEST_F(JuiceBar, GivesTheStartingCashOnceHoweverItIsSpent) {
    ASSERT_TRUE(PlayUntil([] { return Wallet() == 60; }));
    ASSERT_TRUE(PlayUntil([] { return Wallet() < 60; }));
    // Some of it goes elsewhere than the juicer and the counter, which then cost more than is left.
    Hub::emit<HubEvent::MoneyChange>(Wallet() - 10);
    // The event carries the new total and not a difference, so this is 10 less than before. It is
    // the amount that each restart has to keep.
    const std::int64_t left = Wallet();
    for (int restart = 0; restart < 2; ++restart) {
        Restart();
        world.Play(5);
        EXPECT_EQ(world.Get<CollectableMoneyPile>().GetValue(), 0) << "restart " << restart;
        EXPECT_EQ(Wallet(), left) << "restart " << restart;
    }
}

TEST_F(JuiceBar, StillEarnsForOneWhoSpendsEverythingOnTheSecondJuiceAndFillsBothHandsWithIt) {
    ASSERT_TRUE(PlayUntil([&] { return world.Find("BerryJuicer").IsActive(); }));
    // Lifts the finger that the automatic player may still hold down, so that the player stays
    // where it is put next to the juicer.
    Use<Input>().Release({});
    world.Find("Player").SetPosition(world.Find("BerryJuicer/Out").Position());
    world.Play(20);
    ASSERT_TRUE(world.Get<Stacker>("Player").IsFull());
    Hub::emit<HubEvent::MoneyChange>(std::int64_t{0});
    const int served = world.Get<TutorialCustomerManager>().CustomersServed();
    // More than ten further customers can only be served if the player gets rid of the juice and
    // earns from nothing.
    EXPECT_TRUE(PlayUntil([&] { return world.Get<TutorialCustomerManager>().CustomersServed() > served + 10; }, 90));
}

TEST_F(JuiceBar, OffersIdleEarningsAfterAnHour) {
    ASSERT_TRUE(PlayUntil([] { return ExperienceManager::Instance->GetExperience() > 0; }));
    Restart(3600);
    ASSERT_TRUE(world.PlayUntil([] { return OnScreen("IdleEarnings").IsShown(); }));
    const std::int64_t before = Wallet();
    // Ten seconds leave little time for ordinary sales, so the 1000 has to come from the offer.
    EXPECT_TRUE(PlayUntil([&] { return Wallet() >= before + 1000; }, 10));
}

TEST_F(JuiceBar, WalksThePlayerToThePortalAtItsLastLevelAndLetsOneWhoComesBackLeaveAgain) {
    // Read before the play starts, because reaching the last level moves this edge by 5.5.
    const float areaEdge = world.Get<TutorialCustomerManager>().bottomRight->Position().x;
    ASSERT_TRUE(PlayUntil([] { return OnScreen("WorldPortalMenu").IsShown(); }));
    EXPECT_EQ(ExperienceManager::Instance->GetLevel(), 2);
    EXPECT_FALSE(OnScreen("WorldPortalMenu").Require("Done")->IsShown());
    // The next restaurant is already stored as the last one opened while the player still stands
    // in this one.
    EXPECT_EQ(DataHandler::Instance->GetString(DataType::LastOpenedScene), "Buffet");
    EXPECT_FLOAT_EQ(world.Get<TutorialCustomerManager>().bottomRight->Position().x, areaEdge + 5.5f);

    Restart();
    world.Play(10);
    // The menu must not open by itself a second time; the traveller below has to walk to the
    // portal.
    EXPECT_FALSE(OnScreen("WorldPortalMenu").IsShown());
    Autoplayer traveller;
    EXPECT_TRUE(AutoplayUntil(world, traveller, [] { return Scene::Name() == "Buffet"; }, 60));
}

TEST_F(JuiceBar, SendsCustomersOnlyToOpenLinesWithRoom) {
    auto& manager = world.Get<TutorialCustomerManager>();
    // No line is open yet, so there is nowhere to send a customer.
    EXPECT_FALSE(manager.CanTakeCustomer());
    for (const char* pad : {"OrangeCounterPad", "BerryPad"}) world.Get<LockedRoom>(pad).Unlock(true);
    world.Get<LineManager>("OrangeCounter").maxCount = 0;
    // With no room at the orange counter the second line is the only choice. Three calls in a row
    // would expose a manager that simply takes turns.
    for (int turn = 0; turn < 3; ++turn) EXPECT_EQ(manager.GetDrinkLineManager(), manager.foodLines[1]);
}

}  // namespace
}  // namespace sh
