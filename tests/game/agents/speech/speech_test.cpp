/*
 * Plays small restaurants in simulated time and checks who speaks, when, and with which words. The
 * first fixture puts a customer and a worker side by side, so that they compete for the right to
 * speak. The second has a boss whose narratives are started by the opening of the scene, by an id
 * or by a level, and may open locks. Both reopen their world to see what outlives a scene, so
 * managers are fetched through their static instance again after that.
 */
#include "engine/ui/world_text.h"
#include "game/agents/speech/restaurant_boss_manager.h"
#include "game/agents/speech/speech_bubble_manager.h"
#include "game/agents/speech/speech_bubble_trigger.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/items/locks/generic_lock.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

using Texts = std::vector<std::string>;

class Speech : public testing::Test {
protected:
    bool Speaks(std::string_view who) const { return world.Get<SpeechBubble>(who).IsShowing(); }

    // Both speakers name their bubble `Voice`, so the tests tell them apart by the owner's name.
    // The two own lines for Eating are what the tests below expect to hear first.
    TestRestaurant world{R"(
        {prefab: Speech, with: {customerLines: {Eating: [Own one, Own two]}}},
        {name: Diner, at: [1, 0, 0], CustomerSpeechBubbleTrigger: {speechBubble: ./Voice},
         children: [{prefab: SpeechBubble, name: Voice}]},
        {name: Cook, at: [-1, 0, 0], StaffSpeechBubbleTrigger: {speechBubble: ./Voice},
         children: [{prefab: SpeechBubble, name: Voice}]})"};
};

TEST_F(Speech, OneSpeaksAtATimeAndOneWhoLeavesInMidSentenceGivesThePlaceBack) {
    world.Get<CustomerSpeechBubbleTrigger>().SetSpeechMoment(CustomerSpeechMomentType::Eating);
    // The first words come between 10 and 11 seconds into the scene: the limit here gives the
    // upper bound, the next check the lower one.
    ASSERT_TRUE(world.PlayUntil([&] { return Speaks("Diner"); }, 11));
    EXPECT_GT(Time::Now(), 10);
    auto& cook = world.Get<StaffSpeechBubbleTrigger>();
    cook.SetSpeechMoment(StaffSpeechMomentType::Idle);
    // The cook has something to say too, but stays silent as long as the customer's bubble holds
    // the place.
    world.Play(2);
    EXPECT_EQ(world.Get<WorldText>("Diner").Text(), "Own one");
    EXPECT_FALSE(Speaks("Cook"));

    // The customer goes while still speaking. If the place were not given back with him, the cook
    // would stay silent for good and the next check would fail.
    world.Find("Diner").Destroy();
    world.Play(5.5);
    EXPECT_TRUE(world.Find("Cook/Thought").IsActive());
    // Idle came up as a thought, GoTo comes up as spoken words. The pause before it lies between
    // 14 and 15.5 seconds, which the two waits enclose.
    cook.SetSpeechMoment(StaffSpeechMomentType::GoTo);
    world.Play(14);
    EXPECT_FALSE(Speaks("Cook"));
    world.Play(1.5);
    EXPECT_TRUE(world.Find("Cook/Spoken").IsActive());
    EXPECT_FALSE(world.Find("Cook/Thought").IsActive());
}

TEST_F(Speech, ARestaurantsOwnLinesComeFirstAndThePlaceInThemIsKept) {
    const auto manager = [] { return SpeechBubbleManager::Instance; };
    // This is a copy, so it can still be compared after the scene has been reopened. Own lines
    // take up indices 0 and 1, which makes index 2 the first of the shared ones. Finding that very
    // line third shows that neither the position nor the shuffled order was reset in between.
    const auto shuffled = manager()->GetCustomerSpeechData();
    EXPECT_EQ(manager()->GetText(CustomerSpeechMomentType::Eating), "Own one");
    world.Reopen();
    EXPECT_EQ(manager()->GetText(CustomerSpeechMomentType::Eating), "Own two");
    EXPECT_EQ(manager()->GetText(CustomerSpeechMomentType::Eating), shuffled.at(CustomerSpeechMomentType::Eating)[2]);
    EXPECT_EQ(manager()->GetText(StaffSpeechMomentType::NewCycle), "");
}

class Boss : public testing::Test {
protected:
    static RestaurantBossManager& Manager() { return *RestaurantBossManager::Instance; }

    /// The whole lines that he says within this time.
    Texts Listen(double seconds) {
        Texts lines;
        // The bubble goes away with the boss when he leaves, so it is held by a reference that
        // turns false, and the loop then just lets the remaining time run out.
        const Ref<SpeechBubble> bubble = world.Get<SpeechBubble>("BossBubble");
        const double end = Time::Now() + seconds;
        while (world.PlayUntil([&] { return bubble && bubble->IsShowing(); }, end - Time::Now())) {
            EXPECT_FALSE(FocusHandler::Instance->IsDefaultFocus());
            // A line that has begun is heard to its end, so a call may last longer than `seconds`.
            EXPECT_TRUE(world.PlayUntil([&] { return !bubble->IsShowing(); }));
            // Each text starts with a colour tag, which is cut off here so that the tests can
            // compare plain words.
            lines.push_back(bubble->textMesh->Text().substr(std::string_view("<color=black>").size()));
        }
        return lines;
    }

    bool Revealed(std::string_view name) const { return world.Find(name).IsActive(); }

    // The first narrative has neither id nor level and is told without a trigger. The second waits
    // for its id, the last two for their levels.
    TestRestaurant world{R"(
        {name: Exit, at: [-10, 0, 0]},
        {prefab: PlainLock, name: PlantLock, with: {reveals: [Plant]}}, {name: Plant},
        {prefab: PlainLock, name: LampLock, with: {reveals: [Lamp]}}, {name: Lamp},
        {prefab: Boss, at: [6, 0, 6], set: {BossWalker: {RestaurantBoss: {emotionAnimationData: {Neutral: 2}}}},
         with: {exit: Exit, narratives: [
           {textData: [{text: Hello, emotion: Greet}, Welcome]},
           {narrativeId: plant, textData: [Plant], locksToOpen: [PlantLock]},
           {levelToTrigger: 1, textData: [Lamp], locksToOpen: [LampLock]},
           {levelToTrigger: 2, textData: [Goodbye]}]}})"};
};

TEST_F(Boss, SpeaksQueuedNarrativesInTurnAndNeverAgain) {
    // The request arrives before the opening narrative has been told, so it has to queue: its lock
    // stays shut until its own turn comes.
    Manager().TriggerNarrative("plant", false);
    EXPECT_FALSE(Revealed("Plant"));
    EXPECT_EQ(Listen(40), (Texts{"Hello", "Welcome", "Plant"}));
    EXPECT_TRUE(Revealed("Plant"));
    EXPECT_EQ(Manager().restaurantBoss->GetState(), RestaurantBossState::IdleAtDesk);

    world.Reopen();
    // The narrative was told before the reopening, so asking for it again brings no words, while
    // its lock is still found open.
    Manager().TriggerNarrative("plant", true);
    EXPECT_EQ(Listen(15), Texts{});
    EXPECT_TRUE(Revealed("Plant"));
    EXPECT_FALSE(Revealed("Lamp"));
}

TEST_F(Boss, OpensTheLocksOfALevelThatWasPassedOverAndLeavesAfterHisLastWords) {
    // Lets the opening narrative run out, so that the words heard further down belong to the
    // levels alone.
    Listen(20);
    // Level 1 is jumped over. Its lock opens at once, but its line is dropped, and only the line
    // of level 2 is spoken.
    world.SetLevel(2);
    EXPECT_TRUE(Revealed("Lamp"));
    EXPECT_EQ(Listen(25), Texts{"Goodbye"});
    EXPECT_FALSE(Manager().restaurantBoss);
}

TEST_F(Boss, TwoTapsGetThroughALine) {
    const SpeechBubble& bubble = world.Get<SpeechBubble>("BossBubble");
    ASSERT_TRUE(world.PlayUntil([&] { return bubble.IsShowing(); }, 15));
    world.Tap({270, 400});
    world.Play(0.3);
    // The first tap shows the whole line at once: 5 letters, with the colour tag not counted. The
    // second tap closes the bubble.
    EXPECT_EQ(bubble.textMesh->lettersShown, std::string_view("Hello").size());
    world.Tap({270, 400});
    EXPECT_TRUE(world.PlayUntil([&] { return !bubble.IsShowing(); }, 0.4));
}

TEST(BossOffice, HeIsSeenOutsideTheOpenRoomsOnlyOnceItIsBuilt) {
    // The desk at x = 9 lies beyond the visible area, which ends at x = 6, so his model is hidden
    // there until the office is revealed. The narrative for level 1 is still to come, which sends
    // him back to his desk after the first one instead of out through the exit.
    TestRestaurant world{R"(
        {name: Exit}, {prefab: PlainLock, name: OfficeLock, with: {reveals: [Office]}}, {name: Office},
        {prefab: Boss, at: [9, 0, 6], with: {exit: Exit, office: Office, visibleArea: {min: [-20, -20], max: [6, 20]},
                                             narratives: [{textData: [Hello]}, {levelToTrigger: 1, textData: [Bye]}]}})"};
    const RestaurantBoss& boss = world.Get<RestaurantBoss>();
    const auto reaches = [&](RestaurantBossState state) {
        return world.PlayUntil([&] { return boss.GetState() == state; }, 20);
    };
    EXPECT_FALSE(boss.model->IsActive());
    ASSERT_TRUE(reaches(RestaurantBossState::Speak));
    EXPECT_TRUE(boss.model->IsActive());
    ASSERT_TRUE(reaches(RestaurantBossState::IdleAtDesk));
    EXPECT_FALSE(boss.model->IsActive());

    world.Get<GenericLock>("OfficeLock").Unlock(true);
    world.Play(2);
    EXPECT_TRUE(boss.model->IsActive());
}

}  // namespace
}  // namespace sh
