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
    /// The wallet, what piles, jars and owed rewards hold for the player, and what is paid into pads not yet done.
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

TEST(MoneyPlaythrough, AKillAtAnyWriteOfAPurchaseInTheBuffetLosesNoMoney) {
    TestWorld world;
    world.Open("Buffet");
    Autoplayer autoplayer;
    world.Step(kFramesToSettle);
    const std::int64_t paidAtFirst = PaidIntoRooms();
    ASSERT_TRUE(AutoplayUntil(world, autoplayer, [&] { return PaidIntoRooms() > paidAtFirst; }, 120));
    const Recording recording = Record(world, [&](const Recording&) {
        for (int frame = 0; frame < 30 / TestWorld::kStep; ++frame) {
            autoplayer.Step();
            world.Step();
        }
    });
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

/// What the disk says of the restaurant's level and its ceremony, and the wallet there.
struct LevelOnDisk {
    int level = 0;
    bool owed = false;
    std::string ceremony;  ///< The restaurant and level whose rewards `LevelUpUI` still owes, as "mexican-level 8".
    std::string wallet;

    static LevelOnDisk Of(const TestWorld::SavedFiles& files, const std::string& stats) {
        LevelOnDisk found;
        const auto text = [&](const std::string& file) {
            const auto entry = files.find(file);
            return entry != files.end() ? ParseJson(entry->second) : std::nullopt;
        };
        if (const auto record = text(SaveFolder::FileOfKey("v3-" + stats))) {
            if (const Node* level = record->Find("level")) found.level = std::stoi(level->text);
            if (const Node* owed = record->Find("levelUpOwed")) found.owed = owed->text == "true";
        }
        if (const auto ceremony = text(SaveFolder::FileOfKey("LevelUpUI"))) {
            const Node* restaurant = ceremony->Find("restaurant");
            const Node* level = ceremony->Find("level");
            const Node* bonus = ceremony->Find("bonusCashValue");
            if (restaurant && level && bonus && bonus->text != "0")
                found.ceremony = restaurant->text + " " + level->text;
        }
        if (const auto wallet = files.find("dataLong1.dat"); wallet != files.end()) found.wallet = wallet->second;
        return found;
    }
};

// A save file of the restaurant's that cannot be written from a level on, as the issue found: the daily missions'
// timer, which goes before the wallet and is stored again all the time, or the tip jar, which goes after it. At no
// kill, and not once the game has closed with it unwritten, does the disk say that a level was granted whose bonus is
// neither owed there nor paid into a wallet written since.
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
        const TestWorld::SavedFiles atBlock = world.FilesOnDisk();
        // A game begun in this restaurant would go back to finish the first ones.
        autoplayer.travels = false;
        const std::string stats = GameHandler::Instance->commonLevelStats->GetSaveDataId();
        std::vector<std::pair<std::string, TestWorld::SavedFiles>> kills;
        WatchRenames([&](const fs::path&) { kills.emplace_back(stats, world.FilesOnDisk()); });
        ASSERT_TRUE(AutoplayTo(world, autoplayer, blocked.until, 1800));
        GameHandler::SaveData();
        WatchRenames({});
        kills.emplace_back(stats, world.FilesOnDisk());

        int levelsReachedOnDisk = 0;  // States of the disk with a level reached since the block.
        for (std::size_t number = 0; number < kills.size(); ++number) {
            const auto& [restaurant, files] = kills[number];
            const LevelOnDisk before = LevelOnDisk::Of(atBlock, restaurant);
            const LevelOnDisk now = LevelOnDisk::Of(files, restaurant);
            if (now.level <= before.level) continue;
            ++levelsReachedOnDisk;
            // A level granted since: its ceremony is owed, or a wallet has been written since the block.
            if (now.owed) continue;
            EXPECT_TRUE(now.ceremony == fmt::format("{} {}", restaurant, now.level) || now.wallet != before.wallet)
                << "killed before rename " << number + 1 << " of " << kills.size() << ": " << restaurant << " at level "
                << now.level << ", the ceremony '" << now.ceremony << "'";
        }
        // Where none did, the restaurant's record waited behind the file that failed, and the disk kept the level it
        // had while the play went on to further levels.
        RecordProperty(std::string(blocked.file), levelsReachedOnDisk);
    }
}

}  // namespace
}  // namespace sh
