#include "engine/content/json.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_order.h"
#include "game/foundation/session/game_handler.h"
#include "game/items/locks/locked_room.h"
#include "game/items/machines/upgradeable.h"
#include "game/items/machines/upgrader.h"
#include "game/player/delivery/delivery_manager.h"
#include "game/player/money/floor_money.h"
#include "game/player/money/money.h"
#include "game/player/money/money_pile.h"
#include "game/player/money/tip_jar.h"
#include "game/player/progress/experience_manager.h"
#include "game/player/progress/hiring_manager.h"
#include "game/player/progress/player_upgrade_manager.h"
#include "game/screens/missions/mission_item.h"
#include "support/autoplay.h"

namespace sh {
namespace {

namespace fs = std::filesystem;

/// By then the pads and piles of a scene that has just opened show what the save holds.
constexpr int kFramesToSettle = 5;

/// What the player owns in the scene: money, and what they have bought with it.
struct Worth {
    /// The wallet, what piles, jars, owed rewards and the floor hold for the player, and what is paid into pads not yet
    /// done.
    std::int64_t money = 0;
    /// Machine levels, and the steps bought at stations: the purchases that paid pads no longer show.
    int purchases = 0;
    /// What the records say has been handed to the wallet, by what handed it: each mission whose reward was taken,
    /// and the number of orders whose reward is no longer owed. A wallet that holds all of that has at least as much.
    std::map<std::string, std::int64_t> handedOver;

    static Worth Now() {
        Worth worth{DataHandler::Instance->GetLong(DataType::Money)};
        for (const auto& pile : Scene::FindAll<MoneyPileBase>(Inactive::Include)) worth.money += pile->GetValue();
        for (const auto& jar : Scene::FindAll<TipJar>(Inactive::Include)) worth.money += jar->GetValue();
        if (FloorMoney::Instance) worth.money += FloorMoney::Instance->GetValue();
        for (const auto& room : Scene::FindAll<LockedRoom>(Inactive::Include)) {
            worth.money += room->IsUnlocked()
                               ? room->GetOriginalPrice()
                               : room->GetOriginalPrice() - std::max<std::int64_t>(room->GetCurrentPrice(), 0);
        }
        for (const auto& pad : Scene::FindAll<Upgrader>(Inactive::Include)) {
            if (pad->GetOriginalPrice() > 0) worth.money += pad->GetOriginalPrice() - pad->GetCurrentPrice();
        }
        const std::string restaurant = GameHandler::RestaurantName();
        for (const std::string& key :
             {std::string("LevelUpUI"), restaurant + "-DeliveryUI", restaurant + "-MoneyRain"}) {
            worth.money += Owed(key);
        }

        for (const auto& machine : Scene::FindAll<IUpgradeable>(Inactive::Include)) {
            worth.purchases += machine->GetCurrentLevel();
        }
        const auto addRows = [&](const auto& station) {
            for (const auto& row : station->GetButtonDatas()) worth.purchases += row.levelIndex;
        };
        for (const auto& station : Scene::FindAll<HiringManager>(Inactive::Include)) addRows(station);
        if (PlayerUpgradeManager::Instance) addRows(PlayerUpgradeManager::Instance);
        worth.handedOver = HandedOver(restaurant);
        return worth;
    }

    /// As the store holds the records now: after a restart, as they were on the disk.
    static std::map<std::string, std::int64_t> HandedOver(const std::string& restaurant) {
        std::map<std::string, std::int64_t> handed;
        const std::string missionKey = "missions-daily-trackers-" + restaurant;
        if (const auto trackers = GameSaver::Peek<SerializableList<MissionTracker>>(missionKey)) {
            for (std::size_t index = 0; index < trackers->size(); ++index) {
                const MissionTracker& tracker = (*trackers)[index];
                if (tracker.collected)
                    handed[fmt::format("{} {}: {}", missionKey, index, ToJson(tracker.missionItem))] = 1;
            }
        }
        const std::string deliveryKey = restaurant + "-DeliveryManager";
        if (const auto deliveries = GameSaver::Peek<DeliveryManager::SavedData>(deliveryKey)) {
            const bool stillOwed = Owed(restaurant + "-DeliveryUI") > 0;
            handed[deliveryKey + " orders paid"] = deliveries->timesDelivered - (stillOwed ? 1 : 0);
        }
        return handed;
    }

    /// The cash that a stored reward still owes, as the store holds it now.
    static std::int64_t Owed(const std::string& key) {
        const std::optional<std::string> text = GameSaver::Instance->GetData(key);
        const std::optional<Node> record = text ? ParseJson(*text) : std::nullopt;
        for (const char* field : {"owed", "bonusCashValue"}) {
            if (const Node* amount = record ? record->Find(field) : nullptr) return std::stoll(amount->text);
        }
        return 0;
    }
};

/// How many of `what` the records have handed over; none when they do not mention it.
std::int64_t Handed(const std::map<std::string, std::int64_t>& handedOver, const std::string& what) {
    const auto found = handedOver.find(what);
    return found != handedOver.end() ? found->second : 0;
}

/// A state of the data folder that a game killed just before one of its renames leaves.
struct Kill {
    TestWorld::SavedFiles files;
    std::int64_t frame = 0;
    std::string file;  ///< The one that was about to be renamed.
};

/// What the game owned when the wallet was last written whole, with all that goes before and after it.
struct WalletWrite {
    std::int64_t frame = 0;
    Worth worth;
    std::string text;  ///< What it wrote.
    std::size_t kill;  ///< The number of the kill just before its rename.
};

struct Recording {
    std::vector<Kill> kills;
    std::vector<WalletWrite> walletWrites;

    /// The write whose wallet that kill left on the disk, if it was one of the recording's.
    const WalletWrite* WalletOnDisk(std::size_t kill) const {
        const auto text = kills[kill].files.find("dataLong1.dat");
        const WalletWrite* found = nullptr;
        for (const WalletWrite& write : walletWrites) {
            if (write.kill < kill && text != kills[kill].files.end() && write.text == text->second) found = &write;
        }
        return found;
    }

    /// What a kill in that frame may not take below: the worth at the last wallet write of an earlier frame.
    std::optional<Worth> SafeBefore(std::int64_t frame) const {
        std::optional<Worth> safe;
        for (const WalletWrite& write : walletWrites) {
            if (write.frame < frame) safe = write.worth;
        }
        return safe;
    }
};

/// Every state that a kill just before a rename would leave while `play` runs, and the worth at each wallet write.
/// `play` may look at the recording so far.
Recording Record(TestWorld& world, const std::function<void(const Recording&)>& play) {
    Recording recording;
    WatchRenames([&](const fs::path& file) {
        const Kill& kill = recording.kills.emplace_back(world.FilesOnDisk(), Time::Frame(), file.filename().string());
        // Everything that money was paid into is on the disk by now, and what hands money over follows in this frame.
        if (file.filename() == "dataLong1.dat" && Time::Frame() > kFramesToSettle) {
            recording.walletWrites.push_back(
                {Time::Frame(), Worth::Now(), kill.files.at("dataLong1.dat.tmp"), recording.kills.size() - 1});
        }
    });
    play(recording);
    WatchRenames({});
    return recording;
}

/// Restarts on every state in the recording: none has less money or fewer purchases than the last whole save before
/// it, and from each the autoplayer still reaches `goal`.
void ExpectEveryKillKeepsTheMoney(TestWorld& world, const Recording& recording, std::string_view goal, double seconds) {
    ASSERT_GE(recording.walletWrites.size(), 2U) << "too little was saved to tell";
    for (std::size_t number = 0; number < recording.kills.size(); ++number) {
        const Kill& kill = recording.kills[number];
        SCOPED_TRACE(
            fmt::format("killed before rename {} of {}, of {}", number + 1, recording.kills.size(), kill.file));
        world.RestartKilled(kill.files);
        world.Step(kFramesToSettle);
        const Worth after = Worth::Now();
        if (const std::optional<Worth> safe = recording.SafeBefore(kill.frame)) {
            ASSERT_GE(after.purchases, safe->purchases);
            if (after.purchases == safe->purchases) EXPECT_GE(after.money, safe->money);
        }
        if (const WalletWrite* wallet = recording.WalletOnDisk(number)) {
            for (const auto& [what, count] : after.handedOver) {
                EXPECT_LE(count, Handed(wallet->worth.handedOver, what))
                    << what << " has handed over more than the wallet on the disk holds";
            }
        }
        if (goal.empty()) continue;
        Autoplayer autoplayer;
        EXPECT_TRUE(AutoplayTo(world, autoplayer, goal, seconds));
    }
}

TEST(MoneyPlaythrough, AKillAtAnyWriteOfANewJuiceBarLosesNoMoneyAndLeavesItWinnable) {
    for (const std::uint64_t seed : {1, 2}) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        TestWorld world("[]", seed);
        world.Open("JuiceBar");
        Autoplayer autoplayer;
        const Recording recording = Record(world, [&](const Recording&) {
            for (int frame = 0; frame < 40 / TestWorld::kStep; ++frame) {
                autoplayer.Step();
                world.Step();
            }
        });
        ExpectEveryKillKeepsTheMoney(world, recording, "JuiceBar:end", 600);
    }
}

/// What the player has paid into the scene's rooms.
std::int64_t PaidIntoRooms() {
    std::int64_t paid = 0;
    for (const auto& room : Scene::FindAll<LockedRoom>(Inactive::Include)) {
        paid += room->IsUnlocked() ? room->GetOriginalPrice() : room->GetOriginalPrice() - room->GetCurrentPrice();
    }
    return paid;
}

/// Opens the buffet, and plays until something has been paid into one of its rooms.
void PlayTheBuffetUntilARoomIsPaidInto(TestWorld& world, Autoplayer& autoplayer) {
    world.Open("Buffet");
    world.Step(kFramesToSettle);
    const std::int64_t paidAtFirst = PaidIntoRooms();
    ASSERT_TRUE(AutoplayUntil(world, autoplayer, [&] { return PaidIntoRooms() > paidAtFirst; }, 120));
}

TEST(MoneyPlaythrough, AKillAtAnyWriteOfAPurchaseInTheBuffetLosesNoMoney) {
    TestWorld world;
    Autoplayer autoplayer;
    ASSERT_NO_FATAL_FAILURE(PlayTheBuffetUntilARoomIsPaidInto(world, autoplayer));
    const Recording recording = Record(world, [&](const Recording&) {
        for (int frame = 0; frame < 30 / TestWorld::kStep; ++frame) {
            autoplayer.Step();
            world.Step();
        }
    });
    ExpectEveryKillKeepsTheMoney(world, recording, "", 0);
}

/// What lies on the floor for the player to collect.
std::int64_t CashOnTheFloor() {
    std::int64_t cash = 0;
    for (const auto& piece : Scene::FindAll<Money>()) cash += piece->IsCollectable() ? piece->value : 0;
    return cash;
}

TEST(MoneyPlaythrough, CashOnTheFloorIsThereAfterAQuitAndAVisitToTheMallAndNoKillLosesIt) {
    TestWorld world;
    world.Open("Bakery");
    Autoplayer autoplayer;
    ASSERT_TRUE(AutoplayTo(world, autoplayer, "Bakery:5", 1800));
    const auto playFor = [&](double seconds) {
        for (int frame = 0; frame < seconds / TestWorld::kStep; ++frame) {
            autoplayer.Step();
            world.Step();
        }
    };
    const auto theFloorHoldsSome = [] { return CashOnTheFloor() > 1000; };
    ASSERT_TRUE(AutoplayUntil(world, autoplayer, theFloorHoldsSome, 300));
    const Worth before = Worth::Now();
    world.Restart();
    world.Step(kFramesToSettle);
    EXPECT_GE(CashOnTheFloor(), 1000) << "after a quit";
    EXPECT_GE(Worth::Now().money, before.money);

    ASSERT_TRUE(AutoplayUntil(world, autoplayer, theFloorHoldsSome, 300));
    const Worth leaving = Worth::Now();
    world.Open("FoodMall");
    world.Play(3);
    world.Open("Bakery");
    world.Step(kFramesToSettle);
    EXPECT_GE(CashOnTheFloor(), 1000) << "after the mall";
    EXPECT_GE(Worth::Now().money, leaving.money);

    const Recording recording = Record(world, [&](const Recording&) { playFor(40); });
    ExpectEveryKillKeepsTheMoney(world, recording, "", 0);
}

/// A stretch of a new restaurant's play, from the moment the autoplayer reaches `from`.
struct Window {
    std::string_view scene;
    std::string_view from;
    bool withOrder = false;  ///< Until an order's reward was taken too.
};

TEST(MoneyPlaythrough, AKillAtAnyWriteWhileMissionsAreCollectedAndThingsBoughtLosesNoReward) {
    for (const Window& window :
         {Window{"Buffet", "Buffet:1"}, Window{"Buffet", "Buffet:6", true}, Window{"Bakery", "Bakery:1"}}) {
        SCOPED_TRACE(window.from);
        TestWorld world;
        world.Open(std::string(window.scene));
        Autoplayer autoplayer;
        ASSERT_TRUE(AutoplayTo(world, autoplayer, window.from, 1200));

        const auto unlockedRooms = [] {
            return std::ranges::count_if(Scene::FindAll<LockedRoom>(Inactive::Include), &LockedRoom::IsUnlocked);
        };
        const auto rewardsTaken = std::make_shared<int>();
        Hub::on<HubEvent::MissionCollected>(&Scene::Root(), [rewardsTaken] { ++*rewardsTaken; });
        const Worth atFirst = Worth::Now();
        const auto roomsAtFirst = unlockedRooms();
        const std::string ordersPaid = GameHandler::RestaurantName() + "-DeliveryManager orders paid";
        const auto orderDone = [&] {
            const auto now = Worth::HandedOver(GameHandler::RestaurantName());
            return !window.withOrder || Handed(now, ordersPaid) > Handed(atFirst.handedOver, ordersPaid);
        };
        bool playedEnough = false;
        // Until a reward was taken and a room and something else were bought, and two passes have written since.
        const Recording recording = Record(world, [&](const Recording& sofar) {
            std::optional<std::size_t> writesWhenBought;
            const auto done = [&] {
                if (!writesWhenBought && *rewardsTaken > 0 && unlockedRooms() > roomsAtFirst &&
                    Worth::Now().purchases > atFirst.purchases && orderDone()) {
                    writesWhenBought = sofar.walletWrites.size();
                }
                return writesWhenBought && sofar.walletWrites.size() >= *writesWhenBought + 2;
            };
            playedEnough = AutoplayUntil(world, autoplayer, done, 600);
        });
        EXPECT_TRUE(playedEnough);
        ExpectEveryKillKeepsTheMoney(world, recording, "", 0);
    }
}

TEST(MoneyPlaythrough, AKillAsTheWholeSaveGoesIntoAFolderMadeAnewLeavesItEmptyOrWithAllThatWasEarned) {
    TestWorld world;
    Autoplayer autoplayer;
    ASSERT_NO_FATAL_FAILURE(PlayTheBuffetUntilARoomIsPaidInto(world, autoplayer));
    GameHandler::SaveData();
    const auto saveFiles = [&] {
        return std::ranges::count_if(world.FilesOnDisk(),
                                     [](const auto& file) { return file.first.find('/') == std::string::npos; });
    };
    const auto filesBefore = saveFiles();
    fs::remove_all(world.DataFolder());
    for (int frame = 0; frame < 20 / TestWorld::kStep; ++frame) {
        autoplayer.Step();
        world.Step();
    }
    fs::create_directory(world.DataFolder());
    std::vector<TestWorld::SavedFiles> kills;
    WatchRenames([&](const fs::path&) { kills.push_back(world.FilesOnDisk()); });
    ASSERT_TRUE(world.PlayUntil([&] { return fs::exists(world.DataFolder() / "dataLong1.dat"); }, 6));
    WatchRenames({});
    const Worth taken = Worth::Now();
    const TestWorld::SavedFiles whole = world.FilesOnDisk();
    ASSERT_GE(saveFiles(), filesBefore);
    ASSERT_FALSE(kills.empty());
    for (std::size_t kill = 0; kill < kills.size(); ++kill) {
        EXPECT_TRUE(kills[kill].empty()) << "kill " << kill << " of " << kills.size() << " left " << kills[kill].size()
                                         << " of " << whole.size() << " files";
    }
    world.RestartKilled(whole);
    world.Step(kFramesToSettle);
    EXPECT_EQ(Worth::Now().purchases, taken.purchases);
    EXPECT_GE(Worth::Now().money, taken.money);
}

TEST(MoneyPlaythrough, RoomsThatCannotBeWrittenKeepTheWalletBackThroughAVisitToTheMallAndLoseNothing) {
    TestWorld world;
    world.Open("Buffet");
    Autoplayer autoplayer;
    world.Step(kFramesToSettle);
    // A folder stands at the file of every room that has none yet, so that what is paid into them stays in memory.
    std::vector<fs::path> blocked;
    for (const auto& room : Scene::FindAll<LockedRoom>(Inactive::Include)) {
        const fs::path file = world.DataFolder() / SaveFolder::FileOfKey(room->saveDataID);
        if (!fs::exists(file) && fs::create_directories(file / "in the way")) blocked.push_back(file);
    }
    ASSERT_FALSE(blocked.empty());
    const std::int64_t paidAtFirst = PaidIntoRooms();
    const auto playFor = [&](double seconds) {
        for (int frame = 0; frame < seconds / TestWorld::kStep; ++frame) {
            autoplayer.Step();
            world.Step();
        }
    };
    const Recording recording = Record(world, [&](const Recording&) {
        ASSERT_TRUE(AutoplayUntil(world, autoplayer, [&] { return PaidIntoRooms() > paidAtFirst; }, 120));
        playFor(8);
        world.Open("FoodMall");
        world.Play(6);
        world.Open("Buffet");
        playFor(8);
        for (const fs::path& file : blocked) fs::remove_all(file);
        playFor(10);
    });
    ASSERT_FALSE(recording.kills.empty());
    ExpectEveryKillKeepsTheMoney(world, recording, "", 0);

    // Once the rooms can be written, all of it is on the disk.
    world.Step(kFramesToSettle);
    GameHandler::SaveData();
    const Worth saved = Worth::Now();
    world.RestartKilled(world.FilesOnDisk());
    world.Step(kFramesToSettle);
    EXPECT_EQ(Worth::Now().purchases, saved.purchases);
    EXPECT_GE(Worth::Now().money, saved.money);
    EXPECT_EQ(SaveOrder::WhyUnwritten(), "");
}

/// What the restaurant's record says of its level, and which level's rewards the ceremony's record still owes.
struct LevelRecords {
    int level = 0;
    bool owed = false;
    int ceremony = 0;  ///< The level of this restaurant whose bonus `LevelUpUI` still owes; 0 for none.

    static LevelRecords Of(const std::function<std::optional<std::string>(const std::string& key)>& text,
                           const std::string& stats) {
        LevelRecords found;
        if (const auto record = text("v3-" + stats)) {
            const std::optional<Node> node = ParseJson(*record);
            if (const Node* level = node ? node->Find("level") : nullptr) found.level = std::stoi(level->text);
            if (const Node* owed = node ? node->Find("levelUpOwed") : nullptr) found.owed = owed->text == "true";
        }
        if (const auto record = text("LevelUpUI")) {
            const std::optional<Node> node = ParseJson(*record);
            const Node* restaurant = node ? node->Find("restaurant") : nullptr;
            const Node* level = node ? node->Find("level") : nullptr;
            const Node* bonus = node ? node->Find("bonusCashValue") : nullptr;
            if (restaurant && level && bonus && restaurant->text == stats && bonus->text != "0")
                found.ceremony = std::stoi(level->text);
        }
        return found;
    }

    static LevelRecords OnDisk(const TestWorld::SavedFiles& files, const std::string& stats) {
        return Of(
            [&](const std::string& key) -> std::optional<std::string> {
                const auto found = files.find(SaveFolder::FileOfKey(key));
                return found != files.end() ? std::optional(found->second) : std::nullopt;
            },
            stats);
    }

    static LevelRecords InMemory(const std::string& stats) {
        return Of([](const std::string& key) { return GameSaver::Instance->GetData(key); }, stats);
    }
};

// A save file of the restaurant's that cannot be written from a level on: the daily missions' timer, which goes
// before the wallet and is stored again all the time, or the tip jar, which goes after it. At no kill, and not once
// the game has closed with it unwritten, does the disk say that a level was granted whose bonus is neither owed there
// nor in the wallet there.
TEST(MoneyPlaythrough, ALevelReachedWhileAFileCannotBeWrittenKeepsItsBonusOwedOrPaid) {
    struct Case {
        std::string_view from;
        std::string file;
        std::string_view until;
    };
    for (const Case& blocked : {Case{"Mexican:7", "gs-timer-dailyMissions-Mexican.json", "Mexican:10"},
                                Case{"Mexican:11", "gs-mexican-tips.json", "Mexican:14"}}) {
        SCOPED_TRACE(blocked.file);
        TestWorld world;
        world.Open("Mexican");
        Autoplayer autoplayer;
        ASSERT_TRUE(AutoplayTo(world, autoplayer, blocked.from, 3600));
        GameHandler::SaveData();
        const fs::path file = world.DataFolder() / blocked.file;
        fs::remove(file);
        fs::create_directories(file / "in the way");
        const std::string stats = GameHandler::Instance->commonLevelStats->GetSaveDataId();
        const int levelAtBlock = LevelRecords::OnDisk(world.FilesOnDisk(), stats).level;
        // A game begun in this restaurant would go back to finish the first ones.
        autoplayer.travels = false;

        std::vector<Kill> kills;
        std::vector<std::pair<std::size_t, std::string>> walletWrites;  // By the kill just before the rename.
        WatchRenames([&](const fs::path& renamed) {
            const Kill& kill = kills.emplace_back(world.FilesOnDisk(), Time::Frame(), renamed.filename().string());
            if (kill.file == "dataLong1.dat")
                walletWrites.emplace_back(kills.size() - 1, kill.files.at("dataLong1.dat.tmp"));
        });
        std::map<int, std::int64_t> bonusTakenAt;  // By level: the frame in which its ceremony paid its bonus out.
        int ceremony = 0;
        const auto reached = [&] {
            const int owing = LevelRecords::InMemory(stats).ceremony;
            if (ceremony != 0 && owing != ceremony) bonusTakenAt.emplace(ceremony, Time::Frame());
            ceremony = owing;
            return autoplayer.Record().HasReached(blocked.until);
        };
        ASSERT_TRUE(AutoplayUntil(world, autoplayer, reached, 1800));
        GameHandler::SaveData();
        WatchRenames({});
        kills.push_back({world.FilesOnDisk(), Time::Frame() + 1, ""});

        // The frame of the wallet write that the disk holds, if it was one of this play's.
        const auto walletWrittenAt = [&](std::size_t number) -> std::optional<std::int64_t> {
            std::optional<std::int64_t> at;
            for (const auto& [before, text] : walletWrites) {
                if (before < number && text == kills[number].files.at("dataLong1.dat")) at = kills[before].frame;
            }
            return at;
        };
        int levelsGrantedOnDisk = 0;
        for (std::size_t number = 0; number < kills.size(); ++number) {
            const Kill& kill = kills[number];
            const LevelRecords disk = LevelRecords::OnDisk(kill.files, stats);
            for (int level = levelAtBlock + 1; level <= disk.level - (disk.owed ? 1 : 0); ++level) {
                ++levelsGrantedOnDisk;
                if (disk.ceremony == level) continue;
                const auto taken = bonusTakenAt.find(level);
                const std::optional<std::int64_t> wallet = walletWrittenAt(number);
                EXPECT_TRUE(taken != bonusTakenAt.end() && wallet && *wallet >= taken->second)
                    << "killed before rename " << number + 1 << " of " << kills.size() << ": level " << level
                    << " granted, its bonus neither owed nor in the wallet on the disk";
            }
        }
        // Where none was, the restaurant's record waited behind the file that failed, and the disk kept the level it
        // had while the play went on to further levels.
        RecordProperty(blocked.file, levelsGrantedOnDisk);
    }
}

}  // namespace
}  // namespace sh
