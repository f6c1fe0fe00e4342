/*
 * Exercises the game's two stores, typed values and keyed records, against real files in a data
 * folder. Tests share a fixture that sets known values, lets game time pass or saves at once, and
 * changes the disk under the game: full, missing, damaged, swapped or linked. A restart then shows
 * what the disk kept, while a reload of the scene shows what memory kept. Where the order of
 * writes matters, the tests record the renames that put files in place and compare their
 * positions, since that order decides what a kill halfway leaves behind.
 */
#include <fstream>
#include <thread>

#include "app/data_folder.h"
#include "engine/content/json.h"
#include "engine/core/open_folder.h"
#include "engine/core/stopwatch.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_order.h"
#include "game/foundation/saving/timer.h"
#include "game/foundation/session/game_handler.h"
#include "support/full_disk.h"
#include "support/test_records.h"
#include "support/test_world.h"

namespace sh {
namespace {

namespace fs = std::filesystem;

// This is 2^53 + 1. Passed through a double it would come back as 9007199254740992, and the
// comparison in Losses would report it.
constexpr std::int64_t kFortune = 9'007'199'254'740'993;  // More than a double holds exactly.

/// Every file, folder and link below a folder, with the files' texts, by path.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    // A map sorts by path, so two listings compare equal whatever order the file system yields its
    // entries in.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder);
        // Links are asked about first because is_directory follows them, so a link to a folder
        // would otherwise count as a folder. The iterator does not descend into linked folders by
        // default, so what lies behind a link is not listed.
        if (entry.is_symlink()) {
            contents[name] = "(link)";
        } else if (entry.is_directory()) {
            contents[name] = "(folder)";
        } else {
            contents[name] = ReadFile(entry.path()).value_or("(unreadable)");
        }
    }
    return contents;
}

/// The two stores alone. Nothing saves them at the end, so a restart is like a killed process.
class Stores : public testing::Test {
protected:
    // The instance is looked up at each call, so no test holds on to one across a restart or a
    // change of scene.
    static DataHandler& Data() { return *DataHandler::Instance; }
    static GameSaver& Saver() { return *GameSaver::Instance; }

    fs::path Path(const fs::path& file) const { return world.DataFolder() / file; }
    // A file that cannot be read gives a text of its own, so a test can also compare before and
    // after for a file that does not exist yet.
    std::string Text(const fs::path& file) const { return ReadFile(Path(file)).value_or("(no file)"); }
    // A failed ASSERT_TRUE returns from this function alone; the calling test is marked as failed
    // but runs on.
    void Put(std::string_view file, std::string_view text) const { ASSERT_TRUE(WriteFileAtomically(Path(file), text)); }

    std::map<std::string, std::string> Files() const { return Contents(world.DataFolder()); }

    // Puts one value into each of four typed files and two records, so that a missing value points
    // to a single file. Losses checks for these same values, so the two must be changed together.
    static void MakeProgress() {
        Data().SetData(DataType::Money, kFortune);
        Data().SetData(DataType::GlobalLevel, 3);
        Data().SetData(DataType::Music, false);
        Data().SetData(DataType::LastOpenedScene, "Buffet");
        GameSaver::Store(kTestRecord, "oven", 5);
        GameSaver::Store(kTestRecord, "table", 6);
    }

    /// The files of which `MakeProgress`'s values are gone.
    static std::vector<std::string> Losses() {
        // Asks the stores, not the disk: after a reload it tells what memory kept, and only after
        // a restart what the files held. An empty list means that all six values are there.
        std::vector<std::string> files;
        if (Data().GetLong(DataType::Money) != kFortune) files.emplace_back("dataLong1.dat");
        if (Data().GetInt(DataType::GlobalLevel) != 3) files.emplace_back("dataInt1.dat");
        // The test switches music off, so finding it on means that the value was lost.
        if (Data().GetBool(DataType::Music)) files.emplace_back("dataBool1.dat");
        if (Data().GetString(DataType::LastOpenedScene) != "Buffet") files.emplace_back("dataString1.dat");
        if (GameSaver::Load<int>("oven") != 5) files.emplace_back("gs-oven.json");
        if (GameSaver::Load<int>("table") != 6) files.emplace_back("gs-table.json");
        return files;
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with a world of its
    // own.
    TestWorld world{"[{DataHandler: {buildSettings: BuildSettings, initialData: InitialData}, GameSaver: {}}]"};
};

TEST_F(Stores, WriteChangesWithinSecondsInTheirFixedShapes) {
    MakeProgress();
    // No save is asked for here. The periodic pass begins about four seconds in and writes one
    // file a frame, so 5.5 seconds leave it time for these few files.
    world.Play(5.5);
    // Keys and values are parallel lists: Money has key 0 and the first value, with all its
    // digits. Long values that nobody set are written too, as 0.
    EXPECT_EQ(Text("dataLong1.dat"), R"({"keys":[0,21,22],"values":[9007199254740993,0,0]})");
    // A type without values still gets its file, with two empty lists.
    EXPECT_EQ(Text("dataVector31.dat"), R"({"keys":[],"values":[]})");
    EXPECT_EQ(Text("gameStateKeys.dat"), R"({"values":["oven","table"]})");
    EXPECT_EQ(Text("gs-oven.json"), "5");
    world.Restart();
    EXPECT_TRUE(Losses().empty());
}

TEST_F(Stores, ADamagedFileCostsOnlyItselfAndIsKept) {
    // In turn: no file at all, an empty one, a text cut short, bytes that are not JSON, two keys
    // for one value, and the largest signed 64-bit number, which does not fit a 32-bit int.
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
                // Clears what the previous case set aside, so that the check below cannot pass on
                // an older file.
                fs::remove_all(Path("damaged"));
                fs::remove(Path(file));
                if (damage) Put(file, *damage);
            });
            // Losses has no entry for dataFloat1.dat, gameStateKeys.dat or gameStateData.dat, so
            // with one of those damaged any loss at all fails the test. The records must therefore
            // be found without their list of keys.
            for (const std::string& lost : Losses()) EXPECT_EQ(lost, file);
            // A missing file leaves nothing to set aside, and the case with two keys for one
            // value, the one ending in [1]}, is left out of this check.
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
        // The time covers the whole restart, including the writing of the large file in the
        // callback, and is looked at once the block has ended.
        const Stopwatch stopwatch(seconds);
        world.Restart(0, [&] { std::ofstream(Path("gameStateKeys.dat")) << keys; });
    }
    EXPECT_LT(seconds, 0.5);
    EXPECT_TRUE(Losses().empty());
    EXPECT_EQ(fs::file_size(Path("damaged/gameStateKeys.dat")), keys.size());
}

TEST_F(Stores, AFailedWriteLeavesTheOldFileOutlivesTheSceneAndIsTriedAgain) {
    // Puts a 4 on the disk first, so that the failed write of 5 has an older file to leave alone.
    GameSaver::Store(kTestRecord, "oven", 4);
    GameHandler::SaveData();
    const std::string oldMoney = Text("dataLong1.dat");
    // The disk is full for as long as this optional holds an object: emplace starts it and reset
    // ends it in the middle of the test.
    std::optional<FullDisk> full;
    full.emplace();
    MakeProgress();
    GameHandler::SaveData();
    EXPECT_EQ(Text("dataLong1.dat"), oldMoney);
    EXPECT_EQ(Text("gs-oven.json"), "4");

    // Nothing of the progress has reached the disk by now, so the new scene can have it from
    // memory alone.
    GameHandler::Reload();
    world.Step();
    EXPECT_TRUE(Losses().empty());

    full.reset();
    // No save is asked for once there is room again; the periodic pass has to try the failed files
    // again by itself.
    world.Play(5.5);
    world.Restart();
    EXPECT_TRUE(Losses().empty());
}

TEST_F(Stores, AFolderThatCannotBeReadForAMomentIsWaitedForAndNeverWrittenOver) {
    MakeProgress();
    GameHandler::SaveData();
    const auto saved = Files();
    // Patience is static and so outlives this test. It is put back at the end, or later tests in
    // the same process would run with 0.2 seconds.
    const double usualPatience = SaveFolder::patience;
    // Back in time, then too late: either way the files are as they were, and stay so once the folder is back.
    for (const bool backInTime : {true, false}) {
        SCOPED_TRACE(backInTime ? "back in time" : "back too late");
        SaveFolder::patience = backInTime ? 5 : 0.2;
        world.RestartWhileTheFolderIsAway(backInTime);
        // The error tells the two cases apart: a folder that came back in time leaves none, one
        // that came too late does.
        EXPECT_EQ(SaveFolder::ReadError().empty(), backInTime);
        if (backInTime) EXPECT_TRUE(Losses().empty());
        // Gives both ways of writing their chance, the periodic pass and the save. After a late
        // return the player's values were not read, so a write now would put others over them.
        world.Play(10);
        GameHandler::SaveData();
        EXPECT_EQ(Files(), saved);
    }
    SaveFolder::patience = usualPatience;
}

TEST_F(Stores, WhatAWriteCannotClearFromItsTemporaryNameIsSetAside) {
    // A write goes to the file's name with .tmp added and is then renamed. Folders stand at two of
    // those names here, one empty and one holding a file that must not be lost.
    fs::create_directory(Path("dataLong1.dat.tmp"));
    fs::create_directories(Path("gs-oven.json.tmp/photos"));
    Put("gs-oven.json.tmp/photos/beach.jpg", "sand");
    MakeProgress();
    GameHandler::SaveData();
    world.Restart();
    EXPECT_TRUE(Losses().empty());
    EXPECT_TRUE(IsRealFolder(Path("damaged/dataLong1.dat.tmp")));
    EXPECT_EQ(Text("damaged/gs-oven.json.tmp/photos/beach.jpg"), "sand");
}

TEST_F(Stores, AFolderMovedAwayAndBackIsStillTheirOwn) {
    // The path is copied first because += changes it in place. It lengthens the last name instead
    // of adding a level, so a folder called data gets the neighbour data-away.
    const fs::path away = fs::path(world.DataFolder()) += "-away";
    fs::rename(world.DataFolder(), away);
    MakeProgress();
    // This save happens while nothing stands at the folder's path. The pass after the folder's
    // return must leave the values on the disk, as the restart then shows.
    GameHandler::SaveData();
    fs::rename(away, world.DataFolder());
    world.Play(5.5);
    EXPECT_EQ(SaveFolder::ReadError(), "");
    world.Restart();
    EXPECT_TRUE(Losses().empty());
}

TEST_F(Stores, AnotherFolderInThePlaceOfTheirOwnIsLeftAsItWas) {
    const fs::path& folder = world.DataFolder();
    const fs::path opened = fs::path(folder) += "-opened";
    const fs::path other = fs::path(folder) += "-other";
    // Another game's save, with a damaged file that reading it would set aside.
    MakeProgress();
    GameHandler::SaveData();
    fs::copy(folder, other, fs::copy_options::recursive);
    ASSERT_TRUE(WriteFileAtomically(other / "dataBool1.dat", "{"));
    const auto theirs = Contents(other);

    // Three ways in which the game may first meet the strange folder: a periodic pass, a reset and
    // the opening of a scene. Each has to notice the swap by itself.
    const std::pair<std::string_view, std::function<void()>> firstActs[] = {
        {"saves", [&] { world.Play(10); }},
        {"resets", [&] { Data().ResetData(); }},
        {"opens a scene",
         [&] {
             GameHandler::Reload();
             world.Step();
         }},
    };
    for (const bool linked : {false, true}) {
        for (const auto& [act, firstAct] : firstActs) {
            SCOPED_TRACE(fmt::format("{} in its place, the game {}", linked ? "a link" : "a folder", act));
            // Gives the game something unsaved, so that it has a reason to write into the folder
            // that now stands there.
            Data().SetData(DataType::Money, 7);
            GameSaver::Store(kTestRecord, "oven", 1);
            fs::rename(folder, opened);
            if (linked) {
                fs::create_symlink(other, folder);
            } else {
                fs::rename(other, folder);
            }
            firstAct();
            EXPECT_TRUE(SaveFolder::FolderWasReplaced());
            world.Restart(0, [&] {
                EXPECT_EQ(Contents(folder), theirs);  // Also after the last save, as the game quit.
                // The path must be free before their own folder can return to it. A link is just
                // removed, which leaves its target alone; a real folder is moved back to its other
                // name, ready for the next turn.
                if (linked) {
                    fs::remove(folder);
                } else {
                    fs::rename(folder, other);
                }
                fs::rename(opened, folder);
            });
        }
    }
    fs::remove_all(other);
}

TEST_F(Stores, AnEmptyFolderMadeWhereTheirsWasDeletedGetsTheWholeSave) {
    // The pad is on the disk before the folder goes and does not change afterwards, so writing
    // just the pending changes would leave it out of the new folder.
    GameSaver::Store(kTestRecord, "pad", 2);
    GameHandler::SaveData();
    fs::remove_all(world.DataFolder());
    MakeProgress();
    world.Play(5.5);
    fs::create_directory(world.DataFolder());
    world.Play(5.5);
    EXPECT_EQ(SaveFolder::ReadError(), "");
    EXPECT_FALSE(SaveOrder::HasStaged());
    std::set<std::string> names;
    for (const auto& [name, text] : Files()) names.insert(name);
    // The exact set also rules out leftovers such as temporary files or a folder of damaged ones.
    // The float and vector files belong to a whole save although MakeProgress sets nothing in
    // them.
    EXPECT_EQ(names, (std::set<std::string>{"dataBool1.dat", "dataFloat1.dat", "dataInt1.dat", "dataLong1.dat",
                                            "dataString1.dat", "dataVector31.dat", "gameStateKeys.dat", "gs-oven.json",
                                            "gs-pad.json", "gs-table.json"}));
    world.Restart();
    EXPECT_TRUE(Losses().empty());
    EXPECT_EQ(GameSaver::Load<int>("pad"), 2) << "written before the folder went, and unchanged since";
}

TEST_F(Stores, AKillWhileTheWholeSaveGoesIntoAFolderMadeAnewLeavesItEmptyOrWithAllOfIt) {
    MakeProgress();
    GameHandler::SaveData();
    fs::remove_all(world.DataFolder());
    GameSaver::Store(kTestRecord, "pad", 2);
    world.Play(5.5);
    fs::create_directory(world.DataFolder());
    std::vector<TestWorld::SavedFiles> kills;
    // Takes a picture of the folder at each rename, as a kill at that moment would leave it. The
    // renames seen while the save is built must all find the folder empty, because the files are
    // gathered elsewhere and arrive together.
    WatchRenames([&](const fs::path&) { kills.push_back(world.FilesOnDisk()); });
    ASSERT_TRUE(world.PlayUntil([] { return !SaveOrder::HasStaged(); }, 6));
    // The watcher refers to a local vector, so it is taken off before that goes away and before
    // later renames add to it.
    WatchRenames({});
    const TestWorld::SavedFiles whole = world.FilesOnDisk();
    // Guards the test against passing on nothing: a save that was not written, or a watcher that
    // saw no rename, would make the checks below hollow.
    ASSERT_GE(whole.size(), 9U);
    ASSERT_FALSE(kills.empty());
    for (std::size_t kill = 0; kill < kills.size(); ++kill) {
        EXPECT_TRUE(kills[kill].empty()) << "kill " << kill << " of " << kills.size() << " left " << kills[kill].size()
                                         << " files";
    }
    world.RestartKilled(whole);
    EXPECT_TRUE(Losses().empty());
    EXPECT_EQ(GameSaver::Load<int>("pad"), 2);
}

// A game killed as it built the whole save beside its folder leaves that folder behind; the next one to build there
// clears it away, but not one that another copy of the game is building.
TEST_F(Stores, AHalfBuiltSaveLeftBesideTheFolderIsClearedAwayUnlessAnotherCopyIsBuildingIt) {
    MakeProgress();
    GameHandler::SaveData();
    const fs::path folder = world.DataFolder();
    // Makes a neighbour of the data folder named as the game names its half-built saves: for a
    // folder called data, .data.saving-killed. The game has to know it by that name to clear it
    // away.
    const auto beside = [&](std::string_view suffix) {
        fs::path path = folder.parent_path() / fmt::format(".{}.saving-{}", folder.filename().string(), suffix);
        fs::create_directory(path);
        WriteFileAtomically(path / "dataLong1.dat", "{}");
        return path;
    };
    const fs::path leftover = beside("killed");
    const fs::path building = beside("building");
    // The lock is what tells a save in the making from one left behind. This object lives to the
    // end of the test, so the lock is still held while the game clears up.
    OpenFolder otherCopy(building);
    ASSERT_TRUE(otherCopy.Lock());

    fs::remove_all(folder);
    GameSaver::Store(kTestRecord, "pad", 2);
    world.Play(5.5);
    fs::create_directory(folder);
    ASSERT_TRUE(world.PlayUntil([] { return !SaveOrder::HasStaged(); }, 6));
    EXPECT_EQ(GameSaver::Load<int>("pad"), 2);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(building / "dataLong1.dat"));
    world.Restart();
    EXPECT_TRUE(Losses().empty());
    fs::remove_all(building);
}

// However the deletion of the folder and the making of a new one fall between the checks and the writes of the game,
// what the game writes reaches its own folder or none, and so never makes it refuse one that the player made.
TEST_F(Stores, AFolderDeletedAndMadeAnewOverAndOverIsNeverRefused) {
    MakeProgress();
    GameHandler::SaveData();
    const fs::path folder = world.DataFolder();
    {
        // Leaving the block asks the thread to stop and joins it, so nobody touches the folder any
        // more when the checks after it run.
        const std::jthread player([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                // Deleting races with the game's writes and may fail, for example when a file
                // appears in a folder being emptied. The overloads without an error code would
                // throw, and an exception leaving the thread would end the process.
                std::error_code ignored;
                fs::remove_all(folder, ignored);
                fs::create_directory(folder, ignored);
            }
        });
        for (int frame = 0; frame < 1500; ++frame) {
            // A new number each frame keeps a change waiting, and the write that follows does not
            // wait for the periodic pass, so 1500 frames give many chances to hit an awkward
            // moment.
            GameSaver::Store(kTestRecord, "pad", frame);
            SaveOrder::WriteAll(Flush::No);
            world.Step();
        }
    }
    EXPECT_FALSE(SaveFolder::FolderWasReplaced()) << SaveFolder::ReadError();
    // The thread may have stopped between deleting and making, so the folder is made afresh here
    // for the last check to start from a known state.
    fs::remove_all(folder);
    fs::create_directory(folder);
    world.Play(5.5);
    EXPECT_EQ(SaveFolder::ReadError(), "");
    world.Restart();
    EXPECT_TRUE(Losses().empty());
}

TEST_F(Stores, ANewFolderInThePlaceOfTheirOwnIsLeftAsItWasUnlessTheirsWasDeletedAndItIsEmptyAndFree) {
    const fs::path& folder = world.DataFolder();
    const fs::path away = fs::path(folder) += "-away";
    const TemporaryFolder elsewhere;
    // Constructing this claims the folder as another running game would. An optional lets one case
    // take the claim and the clean-up give it back.
    std::optional<DataFolder> otherCopy;
    const auto deleteTheirs = [&] { fs::remove_all(folder); };
    // Each case breaks one condition for taking over a new folder, which must be empty, unclaimed,
    // no link, made after theirs was deleted, and not first met while a scene opens.
    const std::pair<std::string_view, std::function<void()>> newFolders[] = {
        {"holds a file",
         [&] {
             deleteTheirs();
             fs::create_directory(folder);
             Put("shopping.txt", "lemons");
         }},
        {"holds an empty folder",
         [&] {
             deleteTheirs();
             fs::create_directories(folder / "photos");
         }},
        {"is claimed by another copy of the game",
         [&] {
             deleteTheirs();
             otherCopy.emplace(folder);
         }},
        {"is a link to an empty folder",
         [&] {
             deleteTheirs();
             fs::create_directory_symlink(elsewhere.Path(), folder);
         }},
        {"stands where theirs was moved away from",
         [&] {
             fs::rename(folder, away);
             fs::create_directory(folder);
         }},
        {"is made while a scene waits for theirs",
         [&] {
             deleteTheirs();
             // The pause lets the scene begin to wait before the folder appears. The thread is
             // joined as the lambda returns, so the folder is there when its contents are listed
             // next.
             const std::jthread makesIt([&] {
                 std::this_thread::sleep_for(std::chrono::milliseconds(300));
                 fs::create_directory(folder);
             });
             GameHandler::Reload();
             world.Step();
         }},
        {"is met by a scene as it opens",
         [&] {
             deleteTheirs();
             fs::create_directory(folder);
             GameHandler::Reload();
         }},
    };
    for (const auto& [what, make] : newFolders) {
        SCOPED_TRACE(fmt::format("a new folder that {}", what));
        // Starts the game on the empty folder that the previous round's clean-up made, so each
        // round has a folder that the game knows as its own.
        world.Restart();
        MakeProgress();
        GameHandler::SaveData();
        make();
        const auto made = Contents(folder);
        GameSaver::Store(kTestRecord, "oven", 8);  // A change to write.
        world.Play(5.5);
        EXPECT_TRUE(SaveFolder::FolderWasReplaced());
        world.Restart(0, [&] {
            EXPECT_EQ(Contents(folder), made);  // Also after the last save, as the game quit.
            // The claim is given up before its folder is deleted. The moved folder exists in one
            // case only; remove_all does nothing for a path that is not there.
            otherCopy.reset();
            fs::remove_all(folder);
            fs::remove_all(away);
            fs::create_directory(folder);
        });
    }
}

TEST_F(Stores, NeitherReadNorWriteThroughALinkInTheFolder) {
    const TemporaryFolder outside;
    const fs::path bait = outside.Path() / "bait";
    // This is a sound save file, so reading through the link would show up as Money being 5, and
    // writing through it as a changed text.
    constexpr std::string_view kBait = R"({"keys":[0],"values":[5]})";
    for (const std::string link : {"dataLong1.dat.tmp", "dataLong1.dat", "damaged"}) {
        SCOPED_TRACE(link);
        world.Restart(0, [&] {
            ASSERT_TRUE(WriteFileAtomically(bait, kBait));
            for (const auto& entry : fs::directory_iterator(world.DataFolder())) {
                // Clears what earlier rounds set aside, so that the last check sees this round's
                // file. For a link, remove_all deletes the link and not what it points to.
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
        // The bait must still be alone out there. With damaged as a link, a file set aside through
        // it would be a second entry.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), {}), 1);
        EXPECT_EQ(Text("damaged/dataBool1.dat"), "{");
    }
}

TEST_F(Stores, WriteARecordAgainOnlyWhenItHasChanged) {
    GameSaver::Store(kTestRecord, "oven", 5);
    world.Play(5.5);
    Put("gs-oven.json", "5 ");  // A mark that a second write would wipe out.
    GameSaver::Store(kTestRecord, "oven", 5);
    world.Play(5.5);
    EXPECT_EQ(Text("gs-oven.json"), "5 ");

    // Going to 6 and back to 5 between two passes counts as a change, although the value ends as
    // it was last written, so the file is written again and the mark disappears.
    GameSaver::Store(kTestRecord, "oven", 6);
    GameSaver::Store(kTestRecord, "oven", 5);
    world.Play(5.5);
    EXPECT_EQ(Text("gs-oven.json"), "5");
}

/// Makes every write of the file fail: a folder that holds something cannot be renamed over.
void Block(const fs::path& file) {
    // The file has to go first, because a folder cannot be made below a regular file. Deleting the
    // whole path with remove_all lifts the block again.
    fs::remove(file);
    fs::create_directories(file / "in the way");
}

TEST_F(Stores, WriteWhatMoneyWasPaidIntoBeforeTheWalletAndWhatPaidItOutAfter) {
    const std::vector<std::pair<std::string, std::function<void()>>> saves{
        {"the periodic pass", [&] { world.Play(4.5); }},
        {"a save", [] { GameHandler::SaveData(); }},
    };
    for (std::int64_t round = 1; const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        GameSaver::Store(kPaidOutTestRecord, "jar", round);
        Data().SetData(DataType::Money, 100 * round);
        // The round moves on only after its last use, so jar, money and pad agree: 1, 100 and 1,
        // then 2, 200 and 2. The jar is thus left at 2 on the disk, which a check below relies on.
        GameSaver::Store(kTestRecord, "pad", round++);
        const std::vector<std::string> renamed = RenamesOf(save);
        EXPECT_LT(At(renamed, "gs-pad.json"), At(renamed, "dataLong1.dat"));
        EXPECT_LT(At(renamed, "dataLong1.dat"), At(renamed, "gs-jar.json"));
        // Shows that the jar was written at all; with the two comparisons above, the wallet and
        // the pad were too.
        EXPECT_LT(At(renamed, "gs-jar.json"), std::ssize(renamed));
    }

    // Until the wallet is on the disk, what has paid into it stays as it was there.
    const fs::path wallet = Path("dataLong1.dat");
    Block(wallet);
    GameSaver::Store(kPaidOutTestRecord, "jar", 0);
    Data().SetData(DataType::Money, std::int64_t{1000});
    GameHandler::SaveData();
    world.Play(4.5);
    // The 2 comes from the second round. Were the jar's 0 written without the new wallet, a kill
    // now would lose the money that moved between them.
    EXPECT_EQ(Text("gs-jar.json"), "2");
    // The next scene has both from memory, and the jar goes on waiting, so that its money is had once and kept.
    GameHandler::Reload();
    world.Step();
    EXPECT_EQ(Data().GetLong(DataType::Money), 1000);
    EXPECT_EQ(GameSaver::Load<int>("jar"), 0);
    fs::remove_all(wallet);
    const std::vector<std::string> renamed = RenamesOf([&] { world.Play(4.5); });
    EXPECT_LT(At(renamed, "dataLong1.dat"), At(renamed, "gs-jar.json"));
    EXPECT_EQ(Text("gs-jar.json"), "0");

    // Nor is the wallet written while what was paid into cannot be. The next scene still has both from memory.
    const fs::path pad = Path("gs-pad.json");
    Block(pad);
    GameSaver::Store(kTestRecord, "pad", 7);
    Data().SetData(DataType::Money, std::int64_t{900});
    GameHandler::SaveData();
    world.Play(4.5);
    // The wallet still has the 1000 from before. Writing 900 while the pad cannot be written would
    // take the payment from the player with nothing to show for it after a kill.
    EXPECT_EQ(Text("dataLong1.dat"), R"({"keys":[0,21,22],"values":[1000,0,0]})");
    GameHandler::Reload();
    world.Step();
    EXPECT_EQ(Data().GetLong(DataType::Money), 900);
    EXPECT_EQ(GameSaver::Load<int>("pad"), 7);
    fs::remove_all(pad);
    world.Play(4.5);
    EXPECT_EQ(Text("gs-pad.json"), "7");
    EXPECT_EQ(Text("dataLong1.dat"), R"({"keys":[0,21,22],"values":[900,0,0]})");
}

TEST_F(Stores, AFileThatCannotBeWrittenHoldsBackAllThatComesAfterItInThisSceneAndTheNext) {
    // A payment into a lock and then into a pad, from the wallet; then idle earnings and a jar paid into the wallet.
    const auto play = [&](int round) {
        GameSaver::Store(kTestRecord, "lock", round);
        GameSaver::Store(kTestRecord, "pad", round);
        Data().SetData(DataType::Money, std::int64_t{100} * round);
        Data().SetData(DataType::LastPauseTime, std::to_string(round));
        GameSaver::Store(kPaidOutTestRecord, "jar", round);
    };
    // The order in which the files must reach the disk. The jar comes after the wallet too and is
    // checked by itself.
    const std::vector<std::string> order{"gs-lock.json", "gs-pad.json", "dataLong1.dat", "dataString1.dat"};
    for (int round = 1; const std::string& blocked : {"gs-lock.json", "dataLong1.dat"}) {
        SCOPED_TRACE(blocked + " cannot be written");
        // Settles what the previous round left, so that the texts noted next are really those on
        // the disk and nothing older is waiting.
        GameHandler::SaveData();
        // Points just past the blocked file. With the lock blocked, pad, wallet and string file
        // are held back; with the wallet blocked, only the string file is, besides the jar.
        const auto after = std::ranges::find(order, blocked) + 1;
        std::map<std::string, std::string> heldBack{{"gs-jar.json", Text("gs-jar.json")}};
        for (auto file = after; file != order.end(); ++file) heldBack[*file] = Text(*file);
        const auto expectHeldBack = [&](std::string_view when) {
            for (const auto& [file, text] : heldBack) EXPECT_EQ(Text(file), text) << file << " " << when;
        };

        Block(Path(blocked));
        play(++round);
        GameHandler::SaveData();
        expectHeldBack("after a save");
        world.Play(4.5);
        expectHeldBack("after a periodic pass");
        // The next scene has all of it from memory, and its own first writes wait in the same order.
        GameHandler::Reload();
        world.Step();
        expectHeldBack("as the next scene opens");
        EXPECT_EQ(Data().GetLong(DataType::Money), 100 * round);
        EXPECT_EQ(Data().GetString(DataType::LastPauseTime), std::to_string(round));
        EXPECT_EQ(GameSaver::Load<int>("lock"), round);
        EXPECT_EQ(GameSaver::Load<int>("jar"), round);
        world.Play(4.5);
        expectHeldBack("after its periodic pass");

        fs::remove_all(Path(blocked));
        const std::vector<std::string> renamed = RenamesOf([&] { world.Play(4.5); });
        // Starts at the blocked file itself and compares neighbours: lock before pad, pad before
        // wallet, wallet before string file. The last file has no successor, so the loop stops
        // before it.
        for (auto file = after - 1; file + 1 != order.end(); ++file)
            EXPECT_LT(At(renamed, *file), At(renamed, file[1]));
        EXPECT_LT(At(renamed, "dataLong1.dat"), At(renamed, "gs-jar.json"));
        EXPECT_EQ(Text("gs-jar.json"), std::to_string(round));
        EXPECT_EQ(SaveOrder::WhyUnwritten(), "");
    }
}

TEST_F(Stores, ASaveWritesAndLogsEachFileOnce) {
    Block(Path("gs-pad.json"));
    MakeProgress();
    GameSaver::Store(kTestRecord, "pad", 1);
    GameHandler::SaveData();
    EXPECT_EQ(world.TimesLogged("Could not write"), 1);
    fs::remove_all(Path("gs-pad.json"));
    const std::vector<std::string> renamed = RenamesOf([] { GameHandler::SaveData(); });
    // A set drops repeats, so equal sizes mean that no file was renamed into place twice during
    // the save.
    EXPECT_EQ(std::set(renamed.begin(), renamed.end()).size(), renamed.size());
    EXPECT_TRUE(Losses().empty());
}

TEST_F(Stores, TheNoticeStaysUntilTheNewestTextOfEveryFileIsOnTheDisk) {
    GameSaver::Store(kTestRecord, "clock", 1);
    GameSaver::Store(kTestRecord, "pad", 1);
    // Stops between two files of one pass, which works because a pass writes one file a frame.
    ASSERT_TRUE(world.PlayUntil([&] { return Text("gs-clock.json") == "1"; }));
    // The pass has begun, and the pad is next. A newer text fails to reach the disk meanwhile.
    Block(Path("gs-pad.json"));
    GameSaver::Store(kTestRecord, "pad", 2);
    Saver().SaveState("pad");
    EXPECT_EQ(SaveOrder::WhyUnwritten(), "something else stands where the save files go");
    fs::remove_all(Path("gs-pad.json"));
    // Looks at each frame, because a pass that wrote the older text 1 could clear the notice too
    // early. Whenever the notice is gone, the disk must already have the 2.
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        if (SaveOrder::WhyUnwritten().empty()) EXPECT_EQ(Text("gs-pad.json"), "2") << "frame " << frame;
    }
    EXPECT_EQ(SaveOrder::WhyUnwritten(), "");
}

TEST_F(Stores, AFileThatFailedKeepsItsTurnHoweverOftenItIsStoredAgain) {
    // As a timer that is stored every frame: while it cannot be written, the record stored after it waits too.
    Block(Path("gs-clock.json"));
    GameSaver::Store(kTestRecord, "clock", 1);
    GameSaver::Store(kTestRecord, "pad", 1);
    int tick = 1;
    // Stores a new number before each step, so the clock's record changes in every frame. The
    // number of frames is rounded because the division may fall just short of a whole number.
    const auto tickFor = [&](double seconds) {
        for (auto frames = std::lround(seconds / TestWorld::kStep); frames > 0; --frames) {
            GameSaver::Store(kTestRecord, "clock", ++tick);
            world.Step();
        }
    };
    tickFor(9);
    // If storing the clock again moved it to the back of the queue, the pad would have overtaken
    // it by now.
    EXPECT_EQ(Text("gs-pad.json"), "(no file)");
    fs::remove_all(Path("gs-clock.json"));
    const std::vector<std::string> renamed = RenamesOf([&] { tickFor(4.5); });
    EXPECT_LT(At(renamed, "gs-clock.json"), At(renamed, "gs-pad.json"));
    EXPECT_EQ(Text("gs-pad.json"), "1");
}

TEST_F(Stores, ARecordKeepsThePlaceOfItsKindWhateverAWriteAsksFor) {
    GameSaver::Store(kPaidOutTestRecord, "jar", 1);
    // The same key is stored as another kind. That counts as one fault; the new value is taken,
    // but the record keeps the place it was first given, after the wallet.
    GameSaver::Store(kTestRecord, "jar", 2);
    EXPECT_EQ(world.TakeFaults(), 1);
    Data().SetData(DataType::Money, std::int64_t{5});
    const std::vector<std::string> renamed = RenamesOf([] { GameHandler::SaveData(); });
    EXPECT_LT(At(renamed, "dataLong1.dat"), At(renamed, "gs-jar.json"));
    EXPECT_EQ(Text("gs-jar.json"), "2");
}

TEST_F(Stores, EachValueOfTheTypedStoreReachesTheDiskAtItsOwnPlace) {
    // A level granted and a ticket spent on a boost: the level goes before every record, the ticket after all.
    GameHandler::SaveData();
    const int tickets = Data().GetInt(DataType::AdsTickets);
    Data().SetData(DataType::GlobalLevel, 4);
    Data().SetData(DataType::AdsTickets, tickets - 1);
    GameSaver::Store(kTestRecord, "pad", 1);
    GameSaver::Store(kPaidOutTestRecord, "boost", 1);
    std::vector<std::pair<std::string, std::string>> writes;  // Each file as it is renamed into place.
    // The watcher is called before the rename, while the text is still under the temporary name.
    // Reading it there catches both versions of a file that is written twice in one save.
    WatchRenames([&](const fs::path& file) { writes.emplace_back(file.filename(), Text(file.string() + ".tmp")); });
    GameHandler::SaveData();
    WatchRenames({});

    // Gives the position of a file's first write, which for dataInt1.dat is the earlier of its
    // two, or the number of writes if there was none.
    const auto at = [&](std::string_view file) {
        return std::ranges::find(writes, file, &std::pair<std::string, std::string>::first) - writes.begin();
    };
    std::vector<std::string> intTexts;
    for (const auto& [file, text] : writes) {
        if (file == "dataInt1.dat") intTexts.push_back(text);
    }
    ASSERT_EQ(intTexts.size(), 2U);
    // Looks up the key's position in the one list and takes the value at that position in the
    // other; -1 means that the key is absent. The text must be sound JSON with both lists.
    const auto valueIn = [](const std::string& text, DataType key) {
        const Node node = *ParseJson(text);
        const Node& keys = *node.Find("keys");
        for (std::size_t index = 0; index < keys.items.size(); ++index) {
            if (keys.items[index].text == std::to_string(static_cast<int>(key)))
                return std::stoi(node.Find("values")->items[index].text);
        }
        return -1;
    };
    EXPECT_LT(at("dataInt1.dat"), at("gs-pad.json"));
    EXPECT_EQ(valueIn(intTexts.front(), DataType::GlobalLevel), 4);
    // The early write carries the new level but the old number of tickets. A kill before the boost
    // is written thus leaves the ticket unspent.
    EXPECT_EQ(valueIn(intTexts.front(), DataType::AdsTickets), tickets);
    EXPECT_EQ(writes.back().first, "dataInt1.dat");
    EXPECT_GT(std::ssize(writes) - 1, at("gs-boost.json"));
    EXPECT_EQ(valueIn(intTexts.back(), DataType::AdsTickets), tickets - 1);

    world.Restart();
    EXPECT_EQ(Data().GetInt(DataType::GlobalLevel), 4);
    EXPECT_EQ(Data().GetInt(DataType::AdsTickets), tickets - 1);
}

TEST_F(Stores, QuittingDuringTheSpreadWriteLosesNoKey) {
    // At one file a frame, 300 records take far longer than the second that the pass gets here, so
    // the save comes while most are still waiting.
    constexpr std::size_t kKeys = 300;
    for (std::size_t key = 0; key < kKeys; ++key) GameSaver::Store(kTestRecord, std::to_string(key), 1);
    const auto keysOnDisk = [&] {
        return std::ranges::count_if(Files(), [](const auto& file) { return file.first.starts_with("gs-"); });
    };
    world.Play(5);  // A second after the pass began.
    EXPECT_NEAR(keysOnDisk(), 30, 3) << "one file a frame";
    GameHandler::SaveData();
    EXPECT_EQ(keysOnDisk(), kKeys);
}

TEST_F(Stores, ConvertAnOldSaveAndKeepItUntilItIsWrittenAnew) {
    std::optional<FullDisk> full;
    world.Restart(0, [&] {
        fs::remove(Path("dataLong1.dat"));
        Put("dataInt1.dat", R"({"keys":[0,107],"values":[2000000000,9]})");
        // An old save with all its records in one file. The table also has a file of its own,
        // whose 6 must win over the text in the old one.
        Put("gameStateData.dat", R"({"keys":["oven","table"],"values":["5","old"]})");
        Put("gs-table.json", "6");
        // The disk fills up last, since the files above could not be put there otherwise.
        full.emplace();
    });
    // The converted save could not be written, so the old file is still the one copy on the disk
    // and has to stay.
    EXPECT_TRUE(fs::exists(Path("gameStateData.dat")));

    full.reset();
    world.Restart();
    EXPECT_FALSE(fs::exists(Path("gameStateData.dat")));
    EXPECT_EQ(Text("gs-oven.json"), "5");
    EXPECT_EQ(Saver().GetData("table"), "6");
    EXPECT_EQ(Data().GetLong(DataType::Money), 2'000'000'000);
    // Money's key 0 must be gone from the 32-bit file, or the sum could be moved again at a later
    // start.
    EXPECT_FALSE(Text("dataInt1.dat").starts_with(R"({"keys":[0,)"));
}

TEST_F(Stores, MoneyInAnOldSaveMovesOnceAlsoOnAFullDiskAndAfterAMoveCutShort) {
    const auto oldSave = [&](std::optional<std::int64_t> newMoney) {
        fs::remove(Path("dataLong1.dat"));
        Put("dataInt1.dat", R"({"keys":[0],"values":[2000]})");
        // Doubled braces stand for single ones in a format string, so 1500 gives
        // {"keys":[0],"values":[1500]}.
        if (newMoney) Put("dataLong1.dat", fmt::format(R"({{"keys":[0],"values":[{}]}})", *newMoney));
    };
    // Spent on a full disk, and the scene closes before anything could be written.
    std::optional<FullDisk> full;
    world.Restart(0, [&] {
        oldSave(std::nullopt);
        full.emplace();
    });
    // The 32-bit file still says 2000 while memory says 1500. Moving the money again in the next
    // scene would give back the 500 that was spent.
    Data().SetData(DataType::Money, std::int64_t{1500});
    GameHandler::Reload();
    world.Step();
    EXPECT_EQ(Data().GetLong(DataType::Money), 1500);
    full.reset();
    world.Play(4.5);
    world.Restart();
    EXPECT_EQ(Data().GetLong(DataType::Money), 1500);
    EXPECT_FALSE(Text("dataInt1.dat").starts_with(R"({"keys":[0,)"));

    // Killed between the two writes of the move, or after more play while the 32-bit file could not be written: the
    // player keeps the larger sum.
    for (const std::int64_t newMoney : {1500, 2500}) {
        world.Restart(0, [&] { oldSave(newMoney); });
        // With 1500 in the new file the old 2000 wins; with 2500 the new sum does.
        EXPECT_EQ(Data().GetLong(DataType::Money), std::max<std::int64_t>(2000, newMoney));
    }
}

TEST_F(Stores, TouchNoFileButTheirOwn) {
    Put("holiday.json", "photos");
    // Makes the path gs-/../holiday.json lead to holiday.json: without a folder called gs- the
    // system could not resolve it, and the key used below would prove nothing.
    fs::create_directory(Path("gs-"));
    MakeProgress();
    Saver().SetData(kTestRecord, "/../holiday", "overwritten");
    GameHandler::SaveData();
    Data().ResetData();
    EXPECT_FALSE(SaveFolder::HasSave());
    EXPECT_EQ(Text("holiday.json"), "photos");

    // With saving switched off, neither the save nor the periodic pass may create a save file
    // after the reset.
    Data().buildSettings->noSavingData = true;
    MakeProgress();
    GameHandler::SaveData();
    world.Play(6);
    EXPECT_FALSE(SaveFolder::HasSave());
}

TEST_F(Stores, ARunningTimerCountsTheTimeThatTheGameWasClosed) {
    Timer running("running", true, kTestRecord.place);
    Timer stopped("stopped", true, kTestRecord.place);
    running.MoveTime(100).Save();
    stopped.MoveTime(42).Pause();
    stopped.Save();
    EXPECT_EQ(Saver().GetData("timer-stopped"), R"({"isRunning":false,"elapsed":42,"savedTime":63935596800})");
    // A running timer with a hugely negative elapsed time, which must read as 0 after the restart.
    Saver().SetData(kTestRecord, "timer-absurd", R"({"isRunning":true,"elapsed":-999999999999999,"savedTime":1})");
    SaveOrder::WriteAll(Flush::Yes);

    world.Restart(3600);
    // 100 seconds before closing and 3600 while closed make 3700, which leaves 300 of 4000. The
    // paused timer stays at 42.
    EXPECT_EQ(Timer("running", true, kTestRecord.place).SetCountdown(4000).GetCountdownRemaining(), 300);
    EXPECT_EQ(Timer("stopped", true, kTestRecord.place).GetElapsedSeconds(), 42);
    EXPECT_EQ(Timer("absurd", true, kTestRecord.place).GetElapsedSeconds(), 0);
    // Saves the 3700 seconds with the present time, the starting point for the clock set back
    // next.
    Timer("running", true, kTestRecord.place).Save();
    SaveOrder::WriteAll(Flush::Yes);

    // Putting the clock back ten hours neither adds nor takes away time.
    world.Restart(-36000);
    // Counting the ten hours as they are would give 3700 - 36000 seconds elapsed; instead the 300
    // left over must stay as they were.
    EXPECT_EQ(Timer("running", true, kTestRecord.place).SetCountdown(4000).GetCountdownRemaining(), 300);
}

}  // namespace
}  // namespace sh
