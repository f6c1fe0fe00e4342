/*
 * Drives whole scenes through a TestWorld and checks what the session handlers leave behind in hub
 * events, stored values, files on disk and audio switches. A typical test opens a scene, steps it
 * so that the opening logic runs, then opens another scene, pauses or restarts and reads the state
 * again. Stored values are read through Data(), which follows the current instance at every call
 * and so holds across restarts. The kill tests snapshot the save folder at file renames and start
 * again from those snapshots.
 */
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/save_folder.h"
#include "game/foundation/session/app_session_handler.h"
#include "game/foundation/session/audio_handler.h"
#include "game/foundation/session/game_handler.h"
#include "support/test_records.h"
#include "support/test_world.h"

namespace sh {
namespace {

// Second names level stats of its own, which lets it count as a further restaurant. JuiceBar is
// the scene that the loading tests expect as the fallback.
constexpr const char* kScenes = R"(
objects: [{prefab: SceneBasics, with: {levelStats: BuffetStats}}]
scenes:
  Second: [{prefab: SceneBasics, with: {levelStats: BakeryStats, restaurant: Bakery}}]
  JuiceBar: [{prefab: SceneBasics}]
)";

DataHandler& Data() {
    return *DataHandler::Instance;
}

/// What the first frame of the open scene announces.
std::string Announcements(TestWorld& world) {
    const Tracked listener;
    // The handlers share one string, so the result fixes the order of the events as well as their
    // values.
    std::string heard;
    Hub::on<HubEvent::LevelLoaded>(&listener, [&] { heard += "loaded"; });
    Hub::on<HubEvent::MoneyChange>(&listener, [&](std::int64_t total) { heard += fmt::format(" ${}", total); });
    Hub::on<HubEvent::ExperienceChange>(&listener, [&](int total) { heard += fmt::format(" {}xp", total); });
    Hub::on<HubEvent::FirstTimeOpened>(&listener, [&] { heard += " first"; });
    world.Step();
    return heard;
}

TEST(GameHandler, AnnouncesTheLoadedStateAndMendsNegativeMoney) {
    TestWorld world(kScenes);
    EXPECT_EQ(Announcements(world), "loaded $0 0xp first");
    Data().SetData(DataType::Money, std::int64_t{-5});
    // The negative total comes back as 1000000, and " first" is gone because the scene was already
    // opened before the restart.
    world.Restart();
    EXPECT_EQ(Announcements(world), "loaded $1000000 0xp");
}

TEST(GameHandler, KeepsMoneyCountsGainsAndSavesPastAFailingListener) {
    TestWorld world(kScenes);
    world.Step();
    // The events carry new totals, not differences. The 300 expected below is the rise from 200 to
    // 500; the fall to 100 takes nothing off it, and -1 does not replace the 100 as the stored
    // money.
    for (const int total : {200, 500, 100, -1}) Hub::emit<HubEvent::MoneyChange>(total);
    const Tracked listener;
    Hub::on<HubEvent::SaveData>(&listener, [] { throw Fault("broken"); });
    // Registered after the listener that throws, so its record can exist only if the event went on
    // past the fault.
    Hub::on<HubEvent::SaveData>(&listener, [] { GameSaver::Store(kTestRecord, "later", 1); });

    world.Open("Second");
    EXPECT_EQ(world.TakeFaults(), 1);
    EXPECT_EQ(Data().GetLong(DataType::Money), 100);
    EXPECT_EQ(Data().GetLong(DataType::TotalMoneyCollected), 300);
    EXPECT_EQ(GameSaver::Load<int>("later"), 1);
}

TEST(GameHandler, CountsTheFirstVisitToAFurtherRestaurantAsALevel) {
    TestWorld world(kScenes);
    world.Step();
    EXPECT_EQ(Data().GetInt(DataType::GlobalLevel), 0);
    Data().SetData(DataType::GlobalLevel, 3);
    // The first visit takes the level from 3 to 4, and the second must leave it there.
    for (int visit = 0; visit < 2; ++visit) {
        world.Open("Second");
        world.Step();
        EXPECT_EQ(Data().GetInt(DataType::GlobalLevel), 4);
    }
}

TEST(GameHandler, AKillAtAnyWriteAsAFurtherRestaurantOpensLeavesItCounted) {
    TestWorld world(kScenes);
    world.Step();
    Data().SetData(DataType::GlobalLevel, 3);
    // Puts level 3 on disk before the watching starts, so the snapshots begin from a known state.
    GameHandler::SaveData();
    std::vector<TestWorld::SavedFiles> kills;
    WatchRenames([&](const std::filesystem::path&) { kills.push_back(world.FilesOnDisk()); });
    world.Open("Second");
    world.Play(5);
    // The watcher must be off before the restarts below, since their own renames would append to
    // the vector that the loop is walking through.
    WatchRenames({});
    kills.push_back(world.FilesOnDisk());
    // Worked out while Second is still open, because the id comes from the level stats of the
    // current handler.
    const std::string record = SaveFolder::FileOfKey("v3-" + GameHandler::Instance->commonLevelStats->GetSaveDataId());

    int openedOnDisk = 0;
    for (std::size_t number = 0; number < kills.size(); ++number) {
        SCOPED_TRACE(fmt::format("killed before rename {} of {}", number + 1, kills.size()));
        const auto found = kills[number].find(record);
        // The test for end() comes first, as a snapshot may lack the record. Without a snapshot
        // that already says the restaurant was opened, the loop would not cover the case where
        // record and level could disagree.
        openedOnDisk += found != kills[number].end() && found->second.find(R"("firstOpen":false)") != std::string::npos;
        world.RestartKilled(kills[number]);
        world.Step();
        // 3 would mean that the opening was lost, 5 that it was counted twice.
        EXPECT_EQ(Data().GetInt(DataType::GlobalLevel), 4);
    }
    EXPECT_GT(openedOnDisk, 0) << "no kill had the opening in the restaurant's record";
}

TEST(GameHandler, APauseWritesEverySaveFileOnce) {
    TestWorld world;
    world.Open("Buffet");
    world.Play(5);
    Hub::emit<HubEvent::MoneyChange>(std::int64_t{1234});
    Hub::emit<HubEvent::AdsTicketsChange>(Data().GetInt(DataType::AdsTickets) + 1);
    std::vector<std::string> renamed = RenamesOf([&] { world.GetEngine().SetPaused(true); });
    world.GetEngine().SetPaused(false);
    // The device's own files, as its schedule of notifications, are the phone's business.
    std::erase_if(renamed, [](const std::string& file) { return file == "notifications.json"; });
    // Also proves that the list is not empty; the comparison with a set after it would pass on an
    // empty one.
    EXPECT_EQ(std::ranges::count(renamed, "dataLong1.dat"), 1);
    EXPECT_EQ(std::set(renamed.begin(), renamed.end()).size(), renamed.size());
}

TEST(GameHandler, CountsNoFurtherLevelForARestaurantWhoseRecordIsDamaged) {
    TestWorld world(kScenes);
    world.Step();
    Data().SetData(DataType::GlobalLevel, 3);
    world.Open("Second");
    world.Step();
    ASSERT_EQ(Data().GetInt(DataType::GlobalLevel), 4);
    // A save from before the openings were noted beside the global level knows of this one from its record.
    Data().SetData(DataType::OpenedRestaurants, 0);
    world.Restart();
    world.Step();
    ASSERT_EQ(Data().GetInt(DataType::GlobalLevel), 4);

    const std::filesystem::path record =
        GameSaver::KeytoPath("v3-" + GameHandler::Instance->commonLevelStats->GetSaveDataId());
    // The first text breaks off inside the very field that tells of the opening, the second is no
    // JSON at all. Neither may pass for a first visit, which would make the level 5.
    for (const std::string_view damage : {R"({"firstOpen":fal)", "rubbish"}) {
        SCOPED_TRACE(damage);
        world.Restart(0, [&] { ASSERT_TRUE(WriteFileAtomically(record, damage)); });
        world.Step();
        EXPECT_EQ(Data().GetInt(DataType::GlobalLevel), 4);
    }
}

TEST(LoadingScene, LeadsToTheLastSceneOrElseTheFirstRestaurant) {
    // Pairs of stored name and scene expected to open. An empty or unknown name falls back on
    // JuiceBar, and so does the loading scene itself, which would otherwise lead back to itself.
    const std::pair<const char*, const char*> cases[] = {
        {"Buffet", "Buffet"},    {"FoodMall", "FoodMall"},         {"", "JuiceBar"},
        {"Nowhere", "JuiceBar"}, {"MainLoadingScene", "JuiceBar"}, {"Showcase", "JuiceBar"}};
    for (const auto& [stored, opened] : cases) {
        TestWorld world(kScenes);
        Data().SetData(DataType::LastOpenedScene, stored);
        world.Open("MainLoadingScene");
        world.Step(3);
        EXPECT_EQ(Scene::Name(), opened) << "stored: " << stored;
    }
}

TEST(LoadingScene, DoesNotOpenWhenContentLacksASceneThatItMayLeadTo) {
    try {
        // Two of the three scenes named here do not exist, and the fault must name both, so the
        // check may not stop at the first.
        const TestWorld world("[{LoadingScreenHandler: {sceneName: Nowhere, resumableScenes: [JuiceBar, Elsewhere]}}]");
        ADD_FAILURE() << "the loading scene opened";
    } catch (const Fault& fault) {
        const std::string message = fault.what();
        EXPECT_TRUE(message.starts_with("the content is broken\n")) << message;
        for (const char* missing : {"Nowhere", "Elsewhere"}) {
            EXPECT_NE(message.find(fmt::format("no scene \"{}\"", missing)), std::string::npos) << message;
        }
    }
}

TEST(AppSessionHandler, CountsOneLaunchOverAllScenesAndASessionAfterALongAbsence) {
    TestWorld world(kScenes);
    world.Step();
    world.Open("Second");
    world.Step();
    EXPECT_EQ(AppSessionHandler::Instance->GetTotalLaunches(), 1);

    // Seconds away and the total of sessions expected afterwards: 20 continues the running
    // session, 32 starts a second one. The clock is moved by hand while the engine is paused.
    for (const auto [away, sessions] : {std::pair{20, 1}, {32, 2}}) {
        world.GetEngine().SetPaused(true);
        world.GetEngine().clocks.realNow += away;
        world.GetEngine().SetPaused(false);
        EXPECT_EQ(AppSessionHandler::Instance->GetTotalSessions(), sessions);
    }
}

TEST(AudioHandler, SilencesEveryAdvertAndThenAppliesTheSwitchesAgain) {
    TestWorld world(kScenes);
    // Music is switched off and effects are left on, so the end of an advert has to restore two
    // different states. The second round shows that silencing works more than once.
    AudioHandler::Instance->SetMusicState(false);
    world.Restart();
    world.Step();
    const Audio& audio = Use<Audio>();
    for (int advert = 0; advert < 2; ++advert) {
        Hub::emit<HubEvent::InterstitialStart>();
        world.Step(2);
        EXPECT_FALSE(audio.IsAudible(AudioTrack::Effects));
        Hub::emit<HubEvent::InterstitialEnd>();
        EXPECT_TRUE(audio.IsAudible(AudioTrack::Effects));
        EXPECT_FALSE(audio.IsAudible(AudioTrack::Music));
    }
}

}  // namespace
}  // namespace sh
