#include <fstream>

#include "engine/core/stopwatch.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/timer.h"
#include "game/foundation/session/game_handler.h"
#include "support/test_world.h"

namespace sh {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kFortune = 9'007'199'254'740'993;  // More than a double holds exactly.

/// The two stores alone. Nothing saves them at the end, so a restart is like a killed process.
class Stores : public testing::Test {
protected:
    static DataHandler& Data() { return *DataHandler::Instance; }
    static GameSaver& Saver() { return *GameSaver::Instance; }

    fs::path Path(const fs::path& file) const { return world.DataFolder() / file; }
    std::string Text(const fs::path& file) const { return ReadFile(Path(file)).value_or("(no file)"); }
    void Put(std::string_view file, std::string_view text) const { ASSERT_TRUE(WriteFileAtomically(Path(file), text)); }

    /// Makes every write of a file fail, as a full disk would, until the returned path is removed.
    fs::path BlockWriting(const std::string& file) const {
        fs::create_directory(Path(file + ".tmp"));
        return Path(file + ".tmp");
    }

    /// The text of every file in the data folder, by name.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(world.DataFolder())) {
            if (entry.is_regular_file()) files[fs::relative(entry.path(), world.DataFolder())] = Text(entry.path());
        }
        return files;
    }

    static void MakeProgress() {
        Data().SetData(DataType::Money, kFortune);
        Data().SetData(DataType::GlobalLevel, 3);
        Data().SetData(DataType::Music, false);
        Data().SetData(DataType::LastOpenedScene, "Buffet");
        GameSaver::Store("oven", 5);
        GameSaver::Store("table", 6);
    }

    /// The files of which `MakeProgress`'s values are gone.
    static std::vector<std::string> Losses() {
        std::vector<std::string> files;
        if (Data().GetLong(DataType::Money) != kFortune) files.emplace_back("dataLong1.dat");
        if (Data().GetInt(DataType::GlobalLevel) != 3) files.emplace_back("dataInt1.dat");
        if (Data().GetBool(DataType::Music)) files.emplace_back("dataBool1.dat");
        if (Data().GetString(DataType::LastOpenedScene) != "Buffet") files.emplace_back("dataString1.dat");
        if (GameSaver::Load<int>("oven") != 5) files.emplace_back("gs-oven.json");
        if (GameSaver::Load<int>("table") != 6) files.emplace_back("gs-table.json");
        return files;
    }

    TestWorld world{"[{DataHandler: {buildSettings: BuildSettings, initialData: InitialData}, GameSaver: {}}]"};
};

TEST_F(Stores, WriteChangesWithinSecondsInTheirFixedShapes) {
    MakeProgress();
    world.Play(5.5);
    EXPECT_EQ(Text("dataLong1.dat"), R"({"keys":[0,21,22],"values":[9007199254740993,0,0]})");
    EXPECT_EQ(Text("dataVector31.dat"), R"({"keys":[],"values":[]})");
    EXPECT_EQ(Text("gameStateKeys.dat"), R"({"values":["oven","table"]})");
    EXPECT_EQ(Text("gs-oven.json"), "5");
    world.Restart();
    EXPECT_TRUE(Losses().empty());
}

TEST_F(Stores, ADamagedFileCostsOnlyItselfAndIsKept) {
    const std::optional<std::string> damages[] = {std::nullopt,
                                                  "",
                                                  R"({"keys":[0,8)",
                                                  "\xff\x01 rubbish",
                                                  R"({"keys":[0,8],"values":[1]})",
                                                  R"({"keys":[0],"values":[9223372036854775807]})"};
    for (const std::string file : {"dataInt1.dat", "dataLong1.dat", "dataBool1.dat", "dataString1.dat",
                                   "dataFloat1.dat", "gameStateKeys.dat", "gameStateData.dat", "gs-oven.json"}) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(file + " holding " + damage.value_or("nothing"));
            MakeProgress();
            GameHandler::SaveData();
            world.Restart(0, [&] {
                fs::remove_all(Path("damaged"));
                fs::remove(Path(file));
                if (damage) Put(file, *damage);
            });
            for (const std::string& lost : Losses()) EXPECT_EQ(lost, file);
            if (damage && !damage->ends_with("[1]}")) EXPECT_EQ(Text("damaged/" + file), *damage);
        }
    }
}

TEST_F(Stores, AnAbsurdlyLargeFileIsSetAsideUnread) {
    MakeProgress();
    GameHandler::SaveData();
    // Sound, and so it would be read and kept but for its size.
    const std::string keys = R"({"values":["oven"]})" + std::string(16 * SaveFolder::kLargestFile, ' ');
    double seconds = 0;
    {
        const Stopwatch stopwatch(seconds);
        world.Restart(0, [&] { std::ofstream(Path("gameStateKeys.dat")) << keys; });
    }
    EXPECT_LT(seconds, 0.5);
    EXPECT_TRUE(Losses().empty());
    EXPECT_EQ(fs::file_size(Path("damaged/gameStateKeys.dat")), keys.size());
}

TEST_F(Stores, AFailedWriteLeavesTheOldFileOutlivesTheSceneAndIsTriedAgain) {
    GameSaver::Store("oven", 4);
    GameHandler::SaveData();
    const std::string oldMoney = Text("dataLong1.dat");
    const std::array blocks{BlockWriting("dataLong1.dat"), BlockWriting("gs-oven.json"), BlockWriting("gs-table.json")};
    MakeProgress();
    GameHandler::SaveData();
    EXPECT_EQ(Text("dataLong1.dat"), oldMoney);
    EXPECT_EQ(Text("gs-oven.json"), "4");

    GameHandler::Reload();
    world.Step();
    EXPECT_TRUE(Losses().empty());

    for (const fs::path& block : blocks) fs::remove(block);
    world.Play(5.5);
    world.Restart();
    EXPECT_TRUE(Losses().empty());
}

TEST_F(Stores, AFolderThatCannotBeReadForAMomentIsWaitedForAndNeverWrittenOver) {
    MakeProgress();
    GameHandler::SaveData();
    const auto saved = Files();
    const double usualPatience = SaveFolder::patience;
    // Back in time, then too late: either way the files are as they were, and stay so once the folder is back.
    for (const bool backInTime : {true, false}) {
        SCOPED_TRACE(backInTime ? "back in time" : "back too late");
        SaveFolder::patience = backInTime ? 5 : 0.2;
        world.RestartWhileTheFolderIsAway(backInTime);
        EXPECT_EQ(SaveFolder::ReadError().empty(), backInTime);
        if (backInTime) EXPECT_TRUE(Losses().empty());
        world.Play(10);
        GameHandler::SaveData();
        EXPECT_EQ(Files(), saved);
    }
    SaveFolder::patience = usualPatience;
}

TEST_F(Stores, NeitherReadNorWriteThroughALinkInTheFolder) {
    const TemporaryFolder outside;
    const fs::path bait = outside.Path() / "bait";
    constexpr std::string_view kBait = R"({"keys":[0],"values":[5]})";
    for (const std::string link : {"dataLong1.dat.tmp", "dataLong1.dat", "damaged"}) {
        SCOPED_TRACE(link);
        world.Restart(0, [&] {
            ASSERT_TRUE(WriteFileAtomically(bait, kBait));
            for (const auto& entry : fs::directory_iterator(world.DataFolder())) {
                if (entry.path().filename().string().starts_with("damaged")) fs::remove_all(entry.path());
            }
            fs::remove(Path(link));
            fs::create_symlink(link == "damaged" ? outside.Path() : bait, Path(link));
            Put("dataBool1.dat", "{");  // To be set aside.
        });
        EXPECT_NE(Data().GetLong(DataType::Money), 5);
        MakeProgress();
        GameHandler::SaveData();
        world.Play(5.5);
        EXPECT_EQ(Text(bait), kBait);
        EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), {}), 1);
        EXPECT_EQ(Text("damaged/dataBool1.dat"), "{");
    }
}

TEST_F(Stores, WriteARecordAgainOnlyWhenItHasChanged) {
    GameSaver::Store("oven", 5);
    world.Play(5.5);
    Put("gs-oven.json", "5 ");  // A mark that a second write would wipe out.
    GameSaver::Store("oven", 5);
    world.Play(5.5);
    EXPECT_EQ(Text("gs-oven.json"), "5 ");

    GameSaver::Store("oven", 6);
    GameSaver::Store("oven", 5);
    world.Play(5.5);
    EXPECT_EQ(Text("gs-oven.json"), "5");
}

TEST_F(Stores, QuittingDuringTheSpreadWriteLosesNoKey) {
    constexpr std::size_t kKeys = 300;
    for (std::size_t key = 0; key < kKeys; ++key) GameSaver::Store(std::to_string(key), 1);
    world.Play(6);
    EXPECT_NEAR(SaveFolder::SavedKeys().size(), 30, 3) << "one file a frame";
    GameHandler::SaveData();
    EXPECT_EQ(SaveFolder::SavedKeys().size(), kKeys);
}

TEST_F(Stores, ConvertAnOldSaveAndKeepItUntilItIsWrittenAnew) {
    fs::path block;
    world.Restart(0, [&] {
        fs::remove(Path("dataLong1.dat"));
        Put("dataInt1.dat", R"({"keys":[0,107],"values":[2000000000,9]})");
        Put("gameStateData.dat", R"({"keys":["oven","table"],"values":["5","old"]})");
        Put("gs-table.json", "6");
        block = BlockWriting("gs-oven.json");
    });
    EXPECT_TRUE(fs::exists(Path("gameStateData.dat")));

    fs::remove(block);
    world.Restart();
    EXPECT_FALSE(fs::exists(Path("gameStateData.dat")));
    EXPECT_EQ(Text("gs-oven.json"), "5");
    EXPECT_EQ(Saver().GetData("table"), "6");
    EXPECT_EQ(Data().GetLong(DataType::Money), 2'000'000'000);
    EXPECT_FALSE(Text("dataInt1.dat").starts_with(R"({"keys":[0,)"));
}

TEST_F(Stores, TouchNoFileButTheirOwn) {
    Put("holiday.json", "photos");
    fs::create_directory(Path("gs-"));
    MakeProgress();
    Saver().SetData("/../holiday", "overwritten");
    GameHandler::SaveData();
    Data().ResetData();
    EXPECT_FALSE(SaveFolder::HasSave());
    EXPECT_EQ(Text("holiday.json"), "photos");

    Data().buildSettings->noSavingData = true;
    MakeProgress();
    GameHandler::SaveData();
    world.Play(6);
    EXPECT_FALSE(SaveFolder::HasSave());
}

TEST_F(Stores, ARunningTimerCountsTheTimeThatTheGameWasClosed) {
    Timer running("running", true);
    Timer stopped("stopped", true);
    running.MoveTime(100).Save();
    stopped.MoveTime(42).Pause();
    stopped.Save();
    EXPECT_EQ(Saver().GetData("timer-stopped"), R"({"isRunning":false,"elapsed":42,"savedTime":63935596800})");
    Saver().SetData("timer-absurd", R"({"isRunning":true,"elapsed":-999999999999999,"savedTime":1})");
    Saver().SaveState();

    world.Restart(3600);
    EXPECT_EQ(Timer("running", true).SetCountdown(4000).GetCountdownRemaining(), 300);
    EXPECT_EQ(Timer("stopped", true).GetElapsedSeconds(), 42);
    EXPECT_EQ(Timer("absurd", true).GetElapsedSeconds(), 0);
    Timer("running", true).Save();
    Saver().SaveState();

    // Putting the clock back ten hours neither adds nor takes away time.
    world.Restart(-36000);
    EXPECT_EQ(Timer("running", true).SetCountdown(4000).GetCountdownRemaining(), 300);
}

}  // namespace
}  // namespace sh
