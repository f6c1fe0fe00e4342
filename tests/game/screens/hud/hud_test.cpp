#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_order.h"
#include "game/foundation/session/game_handler.h"
#include "game/foundation/stats/common_level_stats.h"
#include "game/foundation/views/progress_bar.h"
#include "game/player/money/tip_jar.h"
#include "game/player/progress/experience_manager.h"
#include "game/player/progress/player_upgrade_manager.h"
#include "game/screens/hud/idle_earnings_ui.h"
#include "game/screens/hud/money_spawner_ui.h"
#include "game/screens/hud/resource_ui.h"
#include "game/screens/notifications/notification_ui.h"
#include "support/screen_helpers.h"
#include "support/test_records.h"

namespace sh {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = R"(
objects:
  - {prefab: SceneBasics, with: {levelStats: Diner}}
  # Ahead of the screens, so that the steps' declared order decides which ceremony comes first after a restart.
  - {ExperienceManager: {experienceDataSO: Levels}}
  - {prefab: Hud, with: {tipJar: Tips}}
  - {prefab: TipJar, name: Tips, with: {id: tips, max: 99999}}
  - {prefab: MoneyPiecePool, name: StackedMoneyPool}
  - {prefab: PublisherBridge}
  - {prefab: Adverts}
  - {PlayerUpgradeManager: {stats: Ladders}, UiDocument: UpgradeMenu}
data:
  Diner: {type: CommonLevelStats, saveDataId: diner, statsData: {rewardModifier: 1, incomePerMinute2: [{value: 1234}]}}
  Levels:
    type: ExperienceDataSO
    experienceData:
      - {mainTitle: Cook, title: Rookie, experienceNeeded: 0, icon: rank1}
      - {mainTitle: Cook, title: Cook, experienceNeeded: 100, bonusCash2: {value: 500}}
      - {mainTitle: Chef, title: Chef, experienceNeeded: 200, bonusCash2: {value: 700}, icon: rank2}
  Ladders:
    type: PlayerUpgradeStats
    saveDataId: ladders
    speedUpgradesData: [{price2: 1}]
    stackSizeUpgradesData: []
    stackingSpeedUpgradesData: []
)";

constexpr float kUnbounded = 1e4f;

std::ptrdiff_t Count(std::string_view text, std::string_view part) {
    std::ptrdiff_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class Hud : public testing::Test, public Tracked {
protected:
    explicit Hud(std::string scene = kScene) : world(std::move(scene)) { world.Play(2); }

    static std::int64_t Money() { return DataHandler::Instance->GetLong(DataType::Money); }
    static std::string TextOf(std::string_view label) { return OnScreen<Label>(label).Text(); }
    static float Progress() { return OnScreen<ProgressBar>("ExperienceProgressBar").GetValue(); }

    bool Shows(std::string_view name, double seconds = 10) {
        return world.PlayUntil([name] { return OnScreen(name).IsShown(); }, seconds);
    }

    void Tap(std::string_view screen, std::string_view button) { TapOn(world, *OnScreen(screen).Require(button)); }

    void ComeBackAfter(double seconds) {
        world.Restart(seconds);
        world.Play(0.5);
    }

    /// Sees through every ceremony that comes within a few seconds, taking the promotion when there is one and the
    /// bonus as it is. Answers how many there were.
    int HoldCeremonies() {
        int held = 0;
        while (Shows("LevelUp", 8)) {
            ++held;
            const auto choiceOrBonus = [] {
                return OnScreen("UpgradeRoot").IsShown() || OnScreen("BonusCashRoot").IsShown();
            };
            if (!world.PlayUntil(choiceOrBonus)) break;
            world.Play(0.5);
            if (OnScreen("UpgradeRoot").IsShown()) {
                Tap("LevelUp", "SpeedUpgrade");
                if (!Shows("BonusCashRoot")) break;
                world.Play(0.5);
            }
            Tap("LevelUp", "CollectButton");
            world.Play(2);
            world.Tap({10, 500});
        }
        return held;
    }

    TestWorld world;
};

/// With a second speed promotion, so that two level-ups can each give one.
class TwoLevelUps : public Hud {
protected:
    TwoLevelUps() : Hud(WithTwoPromotions()) {}

    static std::string WithTwoPromotions() {
        std::string scene = kScene;
        const std::string_view one = "speedUpgradesData: [{price2: 1}]";
        scene.replace(scene.find(one), one.size(), "speedUpgradesData: [{price2: 1}, {price2: 1}]");
        return scene;
    }
};

TEST_F(Hud, BuysOnlyWhatTheMoneyCoversAndSaysSoAtMostThriceInARow) {
    Hub::emit<HubEvent::MoneyChange>(std::int64_t{1500});
    EXPECT_EQ(OnScreen("Money").Require<Label>("Value")->Text(), "1.5K");
    EXPECT_TRUE(ResourceUI::TryBuyWithMoney(1500));
    EXPECT_EQ(Money(), 0);

    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ResourceUI::TryBuyWithMoney(1));
    EXPECT_EQ(Money(), 0);
    int showings = 0;
    while (Shows("WarningLabel", 1)) {
        if (++showings == 1) ResourceUI::TryBuyWithMoney(1);
        ASSERT_TRUE(world.PlayUntil([] { return !OnScreen("WarningLabel").IsShown(); }));
    }
    EXPECT_EQ(showings, 3);

    NotificationUI::Instance->AddNotification(NotificationType::Undefined);
    EXPECT_TRUE(world.Logged("No text for Undefined"));
}

TEST_F(Hud, TheMoneyFigurePulsesWithinItsPillAndSettlesWhileTimeStandsStill) {
    Element& pill = OnScreen("Money");
    const Label& figure = *pill.Require<Label>("Value");
    // A figure too large for its place is drawn smaller, and a pulse swells what is drawn about its middle.
    const auto drawnSize = [&] {
        const Vec2 natural = figure.Lines(kUnbounded).Size() * figure.GetStyle().fontSize;
        return glm::min(natural, figure.Bounds().size) * figure.GetStyle().scale;
    };
    for (const std::int64_t total : {std::int64_t{5000}, std::int64_t{999'900'000}}) {
        SCOPED_TRACE(total);
        Hub::emit<HubEvent::MoneyChange>(total - 1000);
        world.Play(1);
        Hub::emit<HubEvent::MoneyChange>(total);
        // As a lunch break comes.
        Time::SetScale(0);
        Vec2 largest(0);
        for (int frame = 0; frame < 30; ++frame) {
            world.Step();
            largest = glm::max(largest, drawnSize());
        }
        const Vec2 middle = figure.Bounds().Center();
        // The icon fills the pill's padding on the left.
        EXPECT_GE(middle.x - largest.x / 2, pill.Bounds().position.x + pill.GetStyle().padding.left) << "over the icon";
        EXPECT_LE(middle.x + largest.x / 2, pill.Bounds().End().x) << "out of the pill";
        EXPECT_GE(middle.y - largest.y / 2, pill.Bounds().position.y) << "out of the pill";
        EXPECT_LE(middle.y + largest.y / 2, pill.Bounds().End().y) << "out of the pill";
        EXPECT_EQ(figure.GetStyle().scale.x, 1);
        Time::SetScale(1);
    }
}

TEST_F(Hud, EachCoinCreditsItsShareWhenItLands) {
    std::vector<std::int64_t> shares;
    Hub::on<HubEvent::MoneyChange>(this, [&, before = Money()](std::int64_t total) mutable {
        shares.push_back(total - std::exchange(before, total));
    });
    MoneySpawnerUI::Instance->SpawnMoney(0, 99);
    MoneySpawnerUI::Instance->SpawnMoney(20, 1005);
    world.Play(0.8);
    EXPECT_EQ(Money(), 0);
    world.Play(1);
    EXPECT_EQ(std::ranges::count(shares, 50), 19);
    EXPECT_EQ(Money(), 1005);
    EXPECT_FALSE(OnScreen("MoneySpawner").IsShown());
}

TEST_F(Hud, CoinsInFlightAreCreditedOnceWhateverInterruptsThem) {
    MoneySpawnerUI::Instance->SpawnMoney(20, 1000);
    world.Play(1.05);
    ASSERT_TRUE(Money() > 0 && Money() < 1000) << Money();
    GameHandler::SaveData();
    world.Play(1);
    EXPECT_EQ(Money(), 1000);

    MoneySpawnerUI::Instance->SpawnMoney(20, 200);
    ComeBackAfter(0);
    EXPECT_EQ(Money(), 1200);

    MoneySpawnerUI::Instance->SpawnMoney(20, 30);
    GameHandler::Reload();
    world.Play(2);
    EXPECT_EQ(Money(), 1230);
}

TEST_F(Hud, IdleEarningsDependOnTheTimeAway) {
    ComeBackAfter(3600);
    EXPECT_FALSE(OnScreen("IdleEarnings").IsShown()) << "a restaurant without experience earns nothing";
    ExperienceManager::Instance->AddExperience(1);

    ComeBackAfter(598);
    EXPECT_FALSE(OnScreen("IdleEarnings").IsShown());
    world.Restart(3600);
    DataHandler::Instance->SetData(DataType::LastPauseTime, std::string("12x"));
    world.Play(0.5);
    EXPECT_FALSE(OnScreen("IdleEarnings").IsShown());

    ComeBackAfter(15 * 60);
    EXPECT_EQ(TextOf("Income"), "18.5K");
    Tap("IdleEarnings", "Done");
    world.Play(2);
    EXPECT_EQ(world.Get<TipJar>().GetValue(), 6170);
    EXPECT_EQ(Money(), 18'500);

    ComeBackAfter(2 * 24 * 3600);
    EXPECT_EQ(TextOf("Income"), "296.1K");
}

TEST_F(Hud, AnAbsenceIsPaidForOnceHoweverOftenTheGameIsClosedBeforeThat) {
    ExperienceManager::Instance->AddExperience(1);
    ComeBackAfter(2 * 24 * 3600);
    world.Play(30);
    ComeBackAfter(0);
    ASSERT_TRUE(OnScreen("IdleEarnings").IsShown());
    Tap("IdleEarnings", "CollectButton");
    ComeBackAfter(0);
    EXPECT_FALSE(OnScreen("IdleEarnings").IsShown());
    EXPECT_EQ(Money(), 296'100);
    EXPECT_EQ(world.Get<TipJar>().GetValue(), 98'720);

    // Left in the background, and closed from there.
    world.GetEngine().SetPaused(true);
    world.GetEngine().Step(15 * 60);
    ComeBackAfter(0);
    EXPECT_TRUE(OnScreen("IdleEarnings").IsShown());
}

TEST_F(Hud, IncomeCountsOtherRestaurantsFromTheirSaves) {
    const Ref<CommonLevelStats> bakery = Assets::Find<CommonLevelStats>("BakeryStats");
    bakery->SetExperience(1);
    const auto expected = static_cast<double>(bakery->GetIncomePerMinute().front().resolvedValue);
    ASSERT_GT(expected, 0);
    ComeBackAfter(0);
    EXPECT_EQ(IdleEarningsUI::Instance->GetIdleIncomePerMinute(), expected);
}

TEST_F(Hud, DoubledIdleEarningsArePaidOnceWhateverIsTappedMeanwhile) {
    ExperienceManager::Instance->AddExperience(1);
    Hub::emit<HubEvent::AdsTicketsChange>(2);
    ComeBackAfter(15 * 60);
    Tap("IdleEarnings", "CollectButtonAds");
    for (const char* button : {"Done", "CollectButton", "CollectButtonAds"}) {
        world.Play(0.3);
        Tap("IdleEarnings", button);
    }
    world.Play(4);
    EXPECT_EQ(Money(), 37'000);
    EXPECT_EQ(DataHandler::Instance->GetInt(DataType::AdsTickets), 1);
    EXPECT_FALSE(OnScreen("IdleEarnings").IsShown());
}

TEST_F(Hud, ALevelUpGivesAPromotionAndABonusBeforeTheHudMovesOn) {
    ExperienceManager::Instance->AddExperience(50);
    EXPECT_FLOAT_EQ(Progress(), 0.525f);
    ExperienceManager::Instance->AddExperience(100);
    ASSERT_TRUE(Shows("UpgradeRoot"));
    EXPECT_TRUE(OnScreen("LevelUp").Require("Title")->IsShown());
    EXPECT_FALSE(OnScreen("StackSizeUpgrade").IsShown());
    EXPECT_EQ(TextOf("LevelLabel"), "LVL 1");
    EXPECT_EQ(Progress(), 1);

    world.Tap({10, 500});
    Tap("LevelUp", "SpeedUpgrade");
    EXPECT_TRUE(PlayerUpgradeManager::Instance->GetButtonData(PlayerUpgrade::Speed).IsMaxed());
    ASSERT_TRUE(Shows("BonusCashRoot"));
    world.Play(0.5);
    Tap("LevelUp", "CollectButton");
    world.Play(2);
    world.Tap({10, 500});
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(TextOf("LevelLabel"), "LVL 2");
    EXPECT_LT(Progress(), 1);

    // No promotion is left for the last level, which also opens the next restaurant.
    Hub::emit<HubEvent::AdsTicketsChange>(1);
    ExperienceManager::Instance->AddExperience(100);
    ASSERT_TRUE(Shows("BonusCashRoot"));
    world.Play(0.5);
    Tap("LevelUp", "CollectButtonAds");
    world.Play(4);
    world.Tap({10, 500});
    EXPECT_EQ(Money(), 500 + 2 * 700);
    EXPECT_EQ(OnScreen("ExperienceIcon").GetStyle().image.name, "rank2");
    EXPECT_TRUE(Shows("SuccessLabel"));
}

TEST_F(Hud, ACeremonyThatIsCutShortIsHeldAgainForWhatWasNotTaken) {
    ExperienceManager::Instance->AddExperience(100);
    ComeBackAfter(0);  // Before it has even begun.
    ASSERT_TRUE(Shows("UpgradeRoot"));
    EXPECT_FALSE(FocusHandler::Instance->IsDefaultFocus());
    world.Play(0.5);
    Tap("LevelUp", "SpeedUpgrade");

    world.Restart();
    PlayerUpgradeManager::Instance->stats->speedUpgradesData.emplace_back();  // A second promotion could be chosen.
    ASSERT_TRUE(Shows("BonusCashRoot"));
    world.Play(0.5);
    Tap("LevelUp", "CollectButton");
    world.Play(2);
    world.Tap({10, 500});
    world.Play(0.5);
    EXPECT_TRUE(FocusHandler::Instance->IsDefaultFocus());

    ComeBackAfter(0);
    EXPECT_FALSE(OnScreen("LevelUp").IsShown());
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(PlayerUpgradeManager::Instance->stats->GetSpeedUpgrades(), 1);
}

// The restaurant's last level: its end announces the next restaurant and keeps adverts off for a while.
TEST_F(Hud, ACeremonyHeldAgainEndsLikeAnyOther) {
    GameHandler::Instance->commonLevelStats->SetExperience(100);
    ComeBackAfter(0);
    ExperienceManager::Instance->AddExperience(100);
    ASSERT_TRUE(Shows("UpgradeRoot"));

    ComeBackAfter(0);
    int ends = 0;
    Hub::on<HubEvent::LevelUpEnd>(this, [&] { ++ends; });
    world.Play(130);  // Past the first advert break, which the ceremony holds back.
    Tap("LevelUp", "SpeedUpgrade");
    ASSERT_TRUE(Shows("BonusCashRoot"));
    world.Play(0.5);
    Tap("LevelUp", "CollectButton");
    world.Play(2);
    world.Tap({10, 500});
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Shows("SuccessLabel", 3));
    EXPECT_EQ(TextOf("SuccessLabel"), "A new restaurant is waiting in the food mall!");
    EXPECT_FALSE(Shows("InterstitialCountdown", 20));
    EXPECT_TRUE(Shows("InterstitialCountdown", 10));
    EXPECT_EQ(DataHandler::Instance->GetInt(DataType::GlobalLevel), 1);
    // The launch's start of the next mission and the ceremony's own, as when the ceremony is not cut short.
    const std::string events = ReadFile(world.DataFolder() / "device" / "events.jsonl").value_or("");
    EXPECT_EQ(Count(events, R"("missionComplete")"), 1) << events;
    EXPECT_EQ(Count(events, R"("missionStarted","missionID":2)"), 2) << events;
}

// As a level-up is granted, the global level and the level-up screen's record reach the disk before the restaurant's
// record, which until then still owes the level-up. A game killed in between grants it again, and its ceremony is held
// once, whichever of the files got there.
TEST_F(Hud, ALevelUpKilledAsItIsGrantedIsHeldOnce) {
    ExperienceManager::Instance->AddExperience(100);
    GameHandler::SaveData();
    const TestWorld::SavedFiles beforeGrant = world.FilesOnDisk();
    ASSERT_TRUE(Shows("LevelUp"));
    const TestWorld::SavedFiles afterGrant = world.FilesOnDisk();
    for (const auto& written : {std::vector<std::string>{"gs-LevelUpUI.json"}, {"gs-LevelUpUI.json", "dataInt1.dat"}}) {
        SCOPED_TRACE("killed after writing " + written.back());
        TestWorld::SavedFiles files = beforeGrant;
        for (const std::string& file : written) files[file] = afterGrant.at(file);
        world.RestartKilled(files);
        EXPECT_EQ(HoldCeremonies(), 1);
        EXPECT_EQ(Money(), 500);
        EXPECT_EQ(PlayerUpgradeManager::Instance->stats->GetSpeedUpgrades(), 1);
    }
}

/// A file that cannot be written through a play of two level-ups: none, a record that goes before the wallet and is
/// stored again every frame, as a timer is, or a tip jar, which waits after it.
struct Unwritable {
    std::string_view name;
    std::string file;

    friend void PrintTo(const Unwritable& unwritable, std::ostream* out) { *out << unwritable.name; }
};

class LevelsKept : public Hud, public testing::WithParamInterface<Unwritable> {};

// Whatever the disk holds at a kill before any of its writes, or once the game has closed with that file unwritten,
// every level that it says was reached pays its bonus exactly when it has not been paid into the wallet yet, and the
// global level counts every level that a restaurant's record says was granted.
TEST_P(LevelsKept, ThroughAKillAtAnyWriteOrAFileThatCannotBeWritten) {
    const std::int64_t bonuses[] = {0, 500, 500 + 700};
    const fs::path blocked = world.DataFolder() / GetParam().file;
    int tick = 0;
    const auto keepStoring = [&] { GameSaver::Store(kTestRecord, "clock", ++tick); };
    keepStoring();
    GameHandler::SaveData();
    if (!GetParam().file.empty()) {
        fs::remove(blocked);
        fs::create_directories(blocked / "in the way");
    }
    // The jar waits after the wallet from here on.
    world.Get<TipJar>().AddValue(1, false);

    std::vector<TestWorld::SavedFiles> kills;
    WatchRenames([&](const fs::path&) { kills.push_back(world.FilesOnDisk()); });
    const auto playUntilShown = [&](std::string_view name) {
        return world.PlayUntil([&] { return keepStoring(), OnScreen(name).IsShown(); });
    };
    for (int level = 1; level <= 2; ++level) {
        ExperienceManager::Instance->AddExperience(100);
        ASSERT_TRUE(playUntilShown(level == 1 ? "UpgradeRoot" : "BonusCashRoot"));
        if (level == 1) {
            Tap("LevelUp", "SpeedUpgrade");
            ASSERT_TRUE(playUntilShown("BonusCashRoot"));
        }
        // Long enough on the screen for a periodic pass to write what the grant left.
        for (auto frames = std::lround(5 / TestWorld::kStep); frames > 0; --frames) {
            keepStoring();
            world.Step();
        }
        Tap("LevelUp", "CollectButton");
        ASSERT_TRUE(playUntilShown("TouchToContinue"));
        world.Tap({10, 500});
    }
    const std::int64_t paid = Money();
    // The game closes as it does, with the file still unwritten.
    GameHandler::SaveData();
    WatchRenames({});
    kills.push_back(world.FilesOnDisk());
    if (GetParam().file.empty()) EXPECT_EQ(SaveOrder::WhyUnwritten(), "");

    int levelsOnDisk = 0;
    for (std::size_t number = 0; number < kills.size(); ++number) {
        SCOPED_TRACE(fmt::format("killed before rename {} of {}", number + 1, kills.size()));
        world.RestartKilled(kills[number]);
        const ExperienceManager& experience = *ExperienceManager::Instance;
        const CommonLevelStats& stats = *GameHandler::Instance->commonLevelStats;
        EXPECT_GE(experience.GetGlobalLevel(), stats.GetLevel() - (stats.IsLevelUpOwed() ? 1 : 0));
        const std::int64_t walletOnDisk = Money() - (paid - bonuses[2]);

        HoldCeremonies();
        levelsOnDisk += stats.GetLevel();
        EXPECT_GE(Money() - (paid - bonuses[2]), bonuses[stats.GetLevel()]) << "on the disk: " << walletOnDisk;
        EXPECT_GE(experience.GetGlobalLevel(), stats.GetLevel());
    }
    EXPECT_GT(levelsOnDisk, 0) << "no kill had a level reached";
}

INSTANTIATE_TEST_SUITE_P(, LevelsKept,
                         testing::Values(Unwritable{"Nothing", ""},
                                         Unwritable{"ARecordBeforeTheWallet", "gs-clock.json"},
                                         Unwritable{"ARecordAfterTheWallet", "gs-tips.json"}),
                         [](const auto& run) { return std::string(run.param.name); });

// The second level is reached while the first one's ceremony is on the screen, and the game closes before either is
// done: the first ceremony is held again for its own rewards, then the second comes with its own.
TEST_F(TwoLevelUps, CeremoniesCutShortByQuittingAreHeldInOrderEachPayingOnce) {
    ExperienceManager::Instance->AddExperience(100);
    ASSERT_TRUE(Shows("UpgradeRoot"));
    ExperienceManager::Instance->AddExperience(100);
    world.Play(0.5);

    world.Restart();
    int ends = 0;
    Hub::on<HubEvent::LevelUpEnd>(this, [&] { ++ends; });
    EXPECT_EQ(HoldCeremonies(), 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(Money(), 500 + 700);
    EXPECT_EQ(PlayerUpgradeManager::Instance->stats->GetSpeedUpgrades(), 2);
    EXPECT_EQ(ExperienceManager::Instance->GetLevel(), 2);
    EXPECT_EQ(ExperienceManager::Instance->GetGlobalLevel(), 2);

    ComeBackAfter(0);
    EXPECT_FALSE(Shows("LevelUp", 8));
    EXPECT_EQ(Money(), 500 + 700);
}

// As above, with the game killed at any moment from the first level-up to the end of the second one's ceremony.
TEST_F(TwoLevelUps, AKilledGameHoldsEachCeremonyOnceForTheLevelsItKept) {
    std::vector<TestWorld::SavedFiles> kills;
    std::vector<double> killTimes;
    const auto playUntil = [&](const std::function<bool()>& done, double seconds) {
        for (const double end = Time::Now() + seconds; Time::Now() < end && !done();) {
            if (kills.empty() || kills.back() != world.FilesOnDisk()) {
                kills.push_back(world.FilesOnDisk());
                killTimes.push_back(Time::Now());
            }
            world.Step();
        }
    };
    const auto play = [&](double seconds) { playUntil([] { return false; }, seconds); };
    const auto shown = [](std::string_view name) { return [name] { return OnScreen(name).IsShown(); }; };
    const auto takeBoth = [&] {
        playUntil(shown("UpgradeRoot"), 10);
        play(0.5);
        Tap("LevelUp", "SpeedUpgrade");
        playUntil(shown("BonusCashRoot"), 10);
        play(0.5);
        Tap("LevelUp", "CollectButton");
        play(2);
        world.Tap({10, 500});
    };
    ExperienceManager::Instance->AddExperience(100);
    playUntil(shown("UpgradeRoot"), 10);
    ExperienceManager::Instance->AddExperience(100);
    takeBoth();
    takeBoth();
    play(8);
    ASSERT_EQ(Money(), 500 + 700);
    ASSERT_EQ(ExperienceManager::Instance->GetGlobalLevel(), 2);

    constexpr std::array<std::int64_t, 3> kBonusesUpTo{0, 500, 500 + 700};
    for (std::size_t kill = 0; kill < kills.size(); ++kill) {
        SCOPED_TRACE(fmt::format("killed at {:.2f} s, kill {} of {}", killTimes[kill], kill, kills.size()));
        world.RestartKilled(kills[kill]);
        HoldCeremonies();
        const int level = ExperienceManager::Instance->GetLevel();
        EXPECT_EQ(ExperienceManager::Instance->GetGlobalLevel(), level);
        EXPECT_EQ(PlayerUpgradeManager::Instance->stats->GetSpeedUpgrades(), level);
        EXPECT_EQ(Money(), kBonusesUpTo.at(level));
    }
}

}  // namespace
}  // namespace sh
