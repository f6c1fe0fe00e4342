/*
 * Feeds experience to the manager and checks how thresholds become level-ups, which are announced
 * by one hub event and ended by another that the tests send themselves. Reaching a threshold
 * raises the level at once, while the global level follows only when the level-up is granted, and
 * the two can differ in between. The last test uses that difference to work out which ceremonies
 * are still owed after a restart from saved files.
 */
#include "game/player/progress/experience_manager.h"

#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

TEST(Experience, SeveralThresholdsGiveOneLevelUpThatHoldsTheFocusUntilItEnds) {
    TestRestaurant world;
    ExperienceManager& experience = *ExperienceManager::Instance;
    std::vector<int> levelUps;
    Hub::on<HubEvent::LevelUpStart>(&experience, [&](int level) { levelUps.push_back(level); });

    // The first gain passes the threshold at 100 and leaves a level-up waiting. The second would
    // make 310 but stops at 250, the threshold after it.
    experience.AddExperience(110);
    experience.AddExperience(200);
    EXPECT_EQ(experience.GetExperience(), 250) << "a waiting request caps the gain at the next threshold";
    world.Play(1);
    EXPECT_EQ(levelUps, std::vector{1});
    EXPECT_EQ(experience.GetGlobalLevel(), 1);
    // The player covers no distance, because the ceremony holds the focus until LevelUpEnd is
    // sent.
    EXPECT_EQ(world.Run({1, 0}, 0.5), 0);

    // A level earned during the ceremony waits for its own.
    experience.AddExperience(800);
    Hub::emit<HubEvent::LevelUpEnd>();
    ASSERT_TRUE(world.PlayUntil([&] { return levelUps.size() == 2; }));
    // The second event reports level 3 straight after level 1, so one ceremony covers both levels
    // gained meanwhile.
    EXPECT_EQ(levelUps.back(), 3);
    Hub::emit<HubEvent::LevelUpEnd>();
    world.Step(2);
    EXPECT_GT(world.Run({1, 0}, 0.5), 2);
    EXPECT_TRUE(world.Find("Player/Hat2").IsActive());
    EXPECT_FALSE(world.Find("Player/Hat1").IsActive());
}

TEST(Experience, AnOpenTutorialStepHoldsItBelowTheThreshold) {
    // The gift lies nine units from the player, who stays put, so the step that waits for its use
    // remains open.
    TestRestaurant world(
        "{prefab: StartingCash, name: Gift, at: [9, 0, 0], with: {id: gift, value: 1}},"
        "{prefab: Tutorial, with: {steps: [{eventType: Used, target: Gift}]}}");
    int reminders = 0;
    Hub::on<HubEvent::TutorialIncomplete>(ExperienceManager::Instance.Get(), [&] { ++reminders; });
    ExperienceManager::Instance->AddExperience(500);
    world.Play(1);
    // One short of the threshold at 100, however large the gain.
    EXPECT_EQ(ExperienceManager::Instance->GetExperience(), 99);
    EXPECT_EQ(reminders, 1);
    EXPECT_TRUE(FocusHandler::Instance->IsDefaultFocus());
}

TEST(Experience, SaturatesAtTheLastLevel) {
    TestRestaurant world;
    ExperienceManager& experience = *ExperienceManager::Instance;
    experience.AddExperience(2'000'000'000);
    // The sum of 11,000,000,000 does not fit in an int, so the total has to stop at the largest
    // one instead of wrapping round.
    experience.AddExperience(9'000'000'000);
    EXPECT_EQ(experience.GetExperience(), std::numeric_limits<int>::max());
    EXPECT_EQ(experience.GetProgressToNextLevel(), 1);
}

TEST(Experience, PlacesALevelWithinItsRank) {
    TestRestaurant world;
    const ExperienceManager& experience = *ExperienceManager::Instance;
    const auto place = [&] {
        return std::array{experience.GetMainTitleIndex(), experience.GetTitleIndex(), experience.GetStarAmount(),
                          experience.GetTitleAmount()};
    };
    world.SetLevel(1);
    // Level 1 is the second of three titles in the first rank. Those three take levels 0 to 2, so
    // level 4 is the second title of the next rank, 4 - 3 = 1.
    EXPECT_EQ(place(), (std::array{0, 1, 2, 3}));
    world.SetLevel(4);
    EXPECT_EQ(place(), (std::array{1, 1, 3, 2}));
}

TEST(Experience, KeepsTheGlobalLevelWithTheRestaurantsWheneverTheGameIsKilled) {
    // Two level-ups amid the small gains of collecting money. The second threshold is crossed after the calm that
    // follows the first, or within it, so that its level-up waits while the level is already saved.
    for (const int secondGainFrame : {200, 60}) {
        SCOPED_TRACE(fmt::format("second threshold crossed at frame {}", secondGainFrame));
        TestRestaurant world;
        ExperienceManager& experience = *ExperienceManager::Instance;
        bool ceremony = false;
        Hub::on<HubEvent::LevelUpStart>(&experience, [&] { ceremony = true; });
        // Apart from the two large gains, every third frame adds 1, as the comparison converts to
        // 0 or 1. By frame 60 that makes 110 + 19 = 129, and the 150 then crosses 250.
        const auto gain = [&](int frame) { return frame == 0 ? 110 : frame == secondGainFrame ? 150 : frame % 3 == 0; };
        std::vector<TestWorld::SavedFiles> kills;
        for (int frame = 0; frame < 14 / TestWorld::kStep; ++frame) {
            // Taken before the step, so the first entry is the state before any gain. Only a
            // change on disk adds an entry, which keeps the number of restarts below small.
            if (kills.empty() || kills.back() != world.FilesOnDisk()) kills.push_back(world.FilesOnDisk());
            experience.AddExperience(gain(frame));
            world.Step();
            // Clears the flag as it reads it, so that each ceremony is ended once, after the step
            // in which it began.
            if (std::exchange(ceremony, false)) Hub::emit<HubEvent::LevelUpEnd>();
        }
        ASSERT_EQ(experience.GetLevel(), 2);
        ASSERT_EQ(experience.GetGlobalLevel(), 2);
        for (std::size_t kill = 0; kill < kills.size(); ++kill) {
            world.RestartKilled(kills[kill]);
            const ExperienceManager& restarted = *ExperienceManager::Instance;
            // A level that was reached but not yet granted is granted now, with its ceremony.
            const int owed = restarted.GetLevel() - restarted.GetGlobalLevel();
            int ceremonies = 0;
            Hub::on<HubEvent::LevelUpStart>(ExperienceManager::Instance.Get(), [&] { ++ceremonies; });
            world.Play(7);
            EXPECT_EQ(restarted.GetGlobalLevel(), restarted.GetLevel()) << "kill " << kill << " of " << kills.size();
            EXPECT_EQ(ceremonies, owed) << "kill " << kill;
        }
    }
}

}  // namespace
}  // namespace sh
