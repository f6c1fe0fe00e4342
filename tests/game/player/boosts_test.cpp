/*
 * Plays the offers that hand out money or speed boosts, from the box or machine in the level
 * through its menu to the reward. The helpers bring a box out, walk the player into it and add up
 * the money, so most tests differ only in what they press and how long they wait. The tests about
 * kills collect the files on disk just before each rename, restart the game from each collected
 * state and compare what was given up with what was received. Such a recording has to be switched
 * off before the restarts begin, because restarting may write files as well.
 */
#include "engine/ui/label.h"
#include "engine/ui/world_text.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_hold.h"
#include "game/foundation/saving/save_order.h"
#include "game/foundation/session/game_handler.h"
#include "game/player/boosts/boost_manager.h"
#include "game/player/boosts/money_box_manager.h"
#include "game/player/boosts/speed_boost_manager.h"
#include "game/player/money/money.h"
#include "offers_world.h"
#include "support/full_disk.h"

namespace sh {
namespace {

constexpr const char* kMoneyMenu = "MoneyBoxMenu";
constexpr const char* kMachineMenu = "SpeedBoostMenu";
// Must stay equal to the second spot in Boxes(), the one that needs nothing enabled, because a
// test expects the scheduled box there.
const Vec3 kSpot{6, 0, 0};
/// A hundred minutes at 30, and 100 on top.
constexpr std::int64_t kBoxAmount = 3100;

/// From the default `firstLevel` on, no box comes by itself.
std::string Boxes(std::string_view moneyBox = "CashBurstBox", int firstLevel = 2) {
    // The doubled braces are fmt's escapes for single ones. The result is a bare run of entries
    // with no brackets around it, so a test can append another entry after a comma.
    return fmt::format(
        R"({{prefab: BoosterBoxes, with: {{moneyBox: {}, firstLevel: {}, minutes: 100, welcome: [6, 0, 0],
        spots: [{{location: [6, 0, 1], needEnabled: Shut}}, [6, 0, 0]]}}}}, {{name: Shut, active: false}})",
        moneyBox, firstLevel);
}

std::size_t BoxesOut() {
    return Scene::FindAll<BoostBox>().size();
}

void Bring(BoostBoxManager& manager) {
    // Starts the spawn routine directly and so goes past the schedule. The box is expected out as
    // soon as this returns, since callers look it up without a step in between, unless another box
    // is still out; then the routine waits.
    manager.Run(manager.HandleSpawnLifetime(kSpot));
}

void EnterBox(OffersWorld& world, std::string_view menu = kMoneyMenu) {
    // A box has to be out already, so Bring comes first. A failed ASSERT in a helper ends only the
    // helper, and the calling test goes on.
    world.WalkTo(Scene::FindComponent<BoostBox>()->Position());
    ASSERT_TRUE(world.WaitToSee(menu));
}

void LeaveTheSpot(OffersWorld& world) {
    // Walking has to wait until the menu has let go of the player. Going back to the start then
    // makes the next EnterBox a new entry.
    ASSERT_TRUE(world.PlayUntil([] { return BoxesOut() == 0 && OffersWorld::IsPlayerFree(); }));
    world.WalkTo({0, 0, 0});
}

std::int64_t MoneyInHandAndOnTheFloor() {
    std::int64_t total = TestRestaurant::Cash();
    // Pieces that can no longer be collected are left out, so money that has already gone into the
    // cash is not counted twice. The total therefore does not depend on how much the player has
    // run over.
    for (const Ref<Money>& piece : Scene::FindAll<Money>()) total += piece->IsCollectable() ? piece->value : 0;
    return total;
}

void ExpectBoostedFor(float seconds) {
    for (const BoostType type : {BoostType::PlayerSpeed, BoostType::PlayerStackingSpeed, BoostType::PlayerStackSize}) {
        // The tolerance of 1.5 covers the time that has run off since the grant. An expected 0
        // means that no boost is running.
        EXPECT_NEAR(BoostManager::Instance->GetBoostCurrentDuration(type), seconds, 1.5) << EnumName(type);
    }
}

TEST(MoneyBox, PaysItsWholeAmountAsABurstOrAsARain) {
    for (const std::string_view kind : {"CashBurstBox", "MoneyRainBox"}) {
        SCOPED_TRACE(kind);
        OffersWorld world(Boxes(kind));
        Bring(world.Get<MoneyBoxManager>());
        EnterBox(world);
        EXPECT_EQ(OnScreen<Label>("AmountLabel").Text(), "3.1K");
        world.Press(kMoneyMenu, "CollectButtonRoot");

        // The rain's countdown keeps the focus, but lets the player run.
        EXPECT_GT(world.Run({0, 1}, 0.5), 1);
        EXPECT_EQ(world.IsPlayerFree(), kind == "CashBurstBox");
        world.Play(15);
        EXPECT_EQ(MoneyInHandAndOnTheFloor(), kBoxAmount);
        EXPECT_EQ(BoxesOut(), 0);
        EXPECT_TRUE(world.IsPlayerFree());
    }
}

TEST(MoneyBox, ARainThatWasStillCountingDownFallsAtTheNextStartAndOnlyThen) {
    OffersWorld world(Boxes("MoneyRainBox"));
    Bring(world.Get<MoneyBoxManager>());
    EnterBox(world);
    world.Press(kMoneyMenu, "CollectButtonRoot");
    for (int start = 0; start < 2; ++start) {
        // Three seconds fall short of the countdown, so each reopening cuts it off with the money
        // still owed. The second round shows that a restart does not use up the debt by itself.
        world.Play(3);
        world.Reopen();
        ASSERT_TRUE(world.WaitToSee("MoneyRainScreen"));
        EXPECT_GT(world.Run({0, 1}, 0.5), 1);
    }
    world.Play(15);
    EXPECT_EQ(MoneyInHandAndOnTheFloor(), kBoxAmount);
    EXPECT_TRUE(world.IsPlayerFree());

    // The rain has fallen by now, and a further start must not bring it again.
    world.Reopen();
    EXPECT_FALSE(world.WaitToSee("MoneyRainScreen", 3));
}

TEST(MoneyBox, ARainIsHadWheneverTheGameIsKilledOnceItIsOwed) {
    OffersWorld world(Boxes("MoneyRainBox"));
    Bring(world.Get<MoneyBoxManager>());
    EnterBox(world);
    world.Press(kMoneyMenu, "CollectButtonRoot");
    const auto owedOnDisk = [&] {
        for (const auto& [name, text] : world.FilesOnDisk()) {
            // The debt is recognised by the whole amount, 3100, standing in the rain's own save
            // file.
            if (name.ends_with("-MoneyRain.json") && text.find(std::to_string(kBoxAmount)) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    // Before this point a kill may still lose the rain, so the recording starts only once the debt
    // is on disk.
    ASSERT_TRUE(world.PlayUntil(owedOnDisk));
    // Every state that a kill leaves, at a frame or just before a rename, while the rain counts down and falls.
    std::vector<TestWorld::SavedFiles> kills;
    const auto noteKill = [&] {
        // A state equal to the last one is skipped, since each one kept costs a restart and 16
        // seconds of play below.
        if (kills.empty() || kills.back() != world.FilesOnDisk()) kills.push_back(world.FilesOnDisk());
    };
    WatchRenames([&](const std::filesystem::path&) { noteKill(); });
    for (int frame = 0; frame < 16 / TestWorld::kStep; ++frame) {
        noteKill();
        world.Step();
    }
    // Ends the recording before the restarts. Otherwise their own writes would add to the list
    // while the loop below goes through it.
    WatchRenames({});
    // Makes sure that the recording reached the end of the rain, so the states before and after
    // the fall are both among the kills.
    ASSERT_EQ(MoneyInHandAndOnTheFloor(), kBoxAmount);
    for (std::size_t kill = 0; kill < kills.size(); ++kill) {
        world.RestartKilled(kills[kill]);
        world.Play(16);
        // Between two of the renames the rain is both owed and on the floor, or both collected and on the floor.
        EXPECT_GE(MoneyInHandAndOnTheFloor(), kBoxAmount) << "kill " << kill << " of " << kills.size();
        EXPECT_LE(MoneyInHandAndOnTheFloor(), 2 * kBoxAmount) << "kill " << kill << " of " << kills.size();
    }
}

TEST(MoneyBox, IsFreeAtTheListedOpeningsAndOtherwiseCostsAWholeAdvert) {
    OffersWorld world(Boxes());
    const auto opensFree = [&] {
        Bring(world.Get<MoneyBoxManager>());
        EnterBox(world);
        const bool free = world.In(kMoneyMenu, "CollectButtonRoot").IsShown();
        // Exactly one of the two buttons may show, the free one or the one for an advert.
        EXPECT_NE(world.In(kMoneyMenu, "CollectButtonAdsRoot").IsShown(), free);
        return free;
    };
    EXPECT_TRUE(opensFree());
    world.Reopen();

    EXPECT_FALSE(opensFree());
    // The false breaks the advert off: the menu has to stay open, and nothing may be paid.
    world.Watch(kMoneyMenu, "CollectButtonAdsRoot", false);
    EXPECT_TRUE(OnScreen(kMoneyMenu).IsShown());
    EXPECT_EQ(MoneyInHandAndOnTheFloor(), 0);
    world.Watch(kMoneyMenu, "CollectButtonAdsRoot");
    LeaveTheSpot(world);
    world.Play(1);
    EXPECT_EQ(MoneyInHandAndOnTheFloor(), kBoxAmount);

    EXPECT_TRUE(opensFree());
    world.Press(kMoneyMenu, "CollectButtonRoot");
    LeaveTheSpot(world);
    // From now on luck would make any box free. This opening follows a free one, so it must still
    // cost an advert.
    world.Get<MoneyBoxManager>().freeBoxChance = 1;
    EXPECT_FALSE(opensFree()) << "luck gives no two free boxes in a row";
    world.Press(kMoneyMenu, "LoseButtonRoot");
    LeaveTheSpot(world);
    world.Play(1);
    // Two of the four boxes so far were collected, one for an advert and one free; the declined
    // one adds nothing.
    EXPECT_EQ(MoneyInHandAndOnTheFloor(), 2 * kBoxAmount);
    // The box before this one was not free, so nothing stands against a free one now.
    EXPECT_TRUE(opensFree());
}

TEST(MoneyBox, WaitsForTheOneThatIsOutToRunOutOfTime) {
    OffersWorld world(Boxes());
    auto& manager = world.Get<MoneyBoxManager>();
    manager.SpawnFree();
    const Ref<BoostBox> gift = Scene::FindComponent<BoostBox>();
    // Two more requests arrive while the gift is out, and neither may put a second box beside it.
    manager.SpawnFree();
    Bring(manager);
    world.Play(21);
    EXPECT_TRUE(gift);
    EXPECT_EQ(BoxesOut(), 1);
    // The gift is still there after 21 seconds and gone after 22. One box is out again at that
    // moment, so it must be one that was waiting.
    world.Play(1);
    EXPECT_FALSE(gift);
    EXPECT_EQ(BoxesOut(), 1);
}

TEST(MoneyBox, OutlivesItsCountdownWhileItsMenuIsQueued) {
    OffersWorld world(Boxes());
    Bring(world.Get<MoneyBoxManager>());
    FocusHold other;
    // Another holder has the focus, so the box's menu can only queue up behind it.
    other.Request(&world.Find("Player"), [] {});
    Scene::FindComponent<BoostBox>()->OnEnter();
    // Longer than the 22 seconds after which an untouched box is gone. One that has been entered
    // must wait for its menu.
    world.Play(25);
    other.Release();
    ASSERT_TRUE(world.WaitToSee(kMoneyMenu));
    world.Press(kMoneyMenu, "CollectButtonRoot");
    world.Play(3);
    EXPECT_EQ(MoneyInHandAndOnTheFloor(), kBoxAmount);
}

TEST(BoostSpawning, PutsABoxAtAnOpenSpotOnlyForAPlayerWhoWalksTowardsIt) {
    OffersWorld world(Boxes("CashBurstBox", 0));
    world.WalkTo({2, 0, 0.6f});
    // A whole minute on the same place brings nothing: the time spent does not count here, only
    // the walk towards the spot that follows.
    world.Play(60);
    EXPECT_EQ(BoxesOut(), 0);
    world.WalkTo({3.5f, 0, 0.6f});
    ASSERT_TRUE(world.PlayUntil([] { return BoxesOut() == 1; }, 1));
    // The listed spot at [6, 0, 1] depends on Shut, which is inactive. It lies 1 away from kSpot,
    // so the 0.4 allowed here would not let it pass.
    EXPECT_LE(Distance(Scene::FindComponent<MoneyBox>()->Position(), kSpot), 0.4f);
}

TEST(BoostSpawning, MoneyBoxesKeepTheirOwnScheduleWhenTheBuildSaysSo) {
    // With this setting the box comes by time. The player does not walk at all in this test, so no
    // approach can have caused it.
    OffersWorld world(Boxes(), "BuildSettings: {type: BuildSettingsSO, noSmartMoneyboxSpawn: true}");
    world.Play(45);
    EXPECT_EQ(BoxesOut(), 0);
    // The 250 points lift the player to level 2, the firstLevel that Boxes() sets by default. The
    // end of the level-up is announced only after that level has been reached.
    ExperienceManager::Instance->AddExperience(250);
    ASSERT_TRUE(world.PlayUntil([] { return ExperienceManager::Instance->GetLevel() == 2; }));
    Hub::emit<HubEvent::LevelUpEnd>();
    EXPECT_TRUE(world.PlayUntil([] { return BoxesOut() == 1; }, 41));
}

TEST(SpeedBox, GrantsAllThreeBoostsAndHoldsBackTheNextBoxMeanwhile) {
    OffersWorld world(Boxes());
    auto& manager = world.Get<SpeedBoostManager>();
    // The handle is kept because the routine has to outlive its box: it runs on while the boosts
    // last, which holds back the next box.
    const RoutineHandle lifetime = manager.Run(manager.HandleSpawnLifetime(kSpot));
    EnterBox(world, "SpeedBoostMenuDynamic");
    world.Press("SpeedBoostMenuDynamic", "CollectButtonRoot");
    const float duration = BoostManager::Instance->GetBoostOriginalDuration(BoostType::PlayerSpeed);
    ExpectBoostedFor(duration);
    // One second before the boosts end the routine must still be running, and soon afterwards it
    // must finish.
    world.Play(duration - 1);
    EXPECT_TRUE(lifetime.IsRunning());
    EXPECT_TRUE(world.PlayUntil([&] { return !lifetime.IsRunning(); }));
}

TEST(SpeedMachine, IsFreeEveryTwoHoursByTheWallClockAndInBetweenForAnAdvert) {
    OffersWorld world(Boxes() + ", {prefab: SpeedMachine, at: [-4, 0, 1.9]}");
    const auto display = [&] { return world.Get<WorldText>("SpeedMachine/Display").Text(); };
    const auto comeBackAfter = [&](double seconds) {
        // Ends the old boosts before the game is left, so that the durations checked later come
        // from the new can alone.
        BoostManager::Instance->EndAllBoosts();
        world.Restart(seconds);
        world.Play(1.5);
        // Time away can bring up the earnings window, which is closed first so that the button
        // behind it can be reached.
        if (OnScreen("IdleEarnings").IsShown()) world.Press("IdleEarnings", "CollectButton");
        ASSERT_TRUE(world.WaitToSee("SpeedBoostUIButton"));
        TapOn(world, OnScreen("SpeedBoostUIButton"));
        ASSERT_TRUE(world.WaitToSee(kMachineMenu));
    };
    world.Play(2);
    EXPECT_EQ(display(), "Ready");
    EXPECT_FALSE(OnScreen("SpeedBoostUIButton").IsShown());
    world.WalkTo({-4, 0, 0});
    ASSERT_TRUE(world.WaitToSee(kMachineMenu));
    const auto offer = [] { return OnScreen(kMachineMenu).Require<Label>("AvailableRoot")->Text(); };
    EXPECT_TRUE(offer().starts_with("This first can lasts 90 seconds.")) << offer();
    world.Press(kMachineMenu, "CollectButton");
    ExpectBoostedFor(90);

    comeBackAfter(0);
    // The last digit is left open for the seconds already played: two hours less up to ten seconds
    // reads 1:59:50 to 1:59:59.
    EXPECT_TRUE(display().starts_with("1:59:5")) << display();
    comeBackAfter(3600);
    EXPECT_TRUE(display().starts_with("59:5")) << display();
    EXPECT_TRUE(offer().starts_with("A can lasts 3 minutes.")) << offer();
    // The free button must do nothing while the two hours are running, so the boost stays at 0
    // until the advert has been watched.
    world.Press(kMachineMenu, "CollectButton");
    ExpectBoostedFor(0);
    world.Watch(kMachineMenu, "CollectButtonAds");
    const float duration = BoostManager::Instance->GetBoostOriginalDuration(BoostType::PlayerSpeed);
    ExpectBoostedFor(duration);

    // This second hour completes the two hours since the free can. The can taken for an advert in
    // between must not have set the clock back.
    comeBackAfter(3600);
    EXPECT_EQ(display(), "Ready");
    world.Press(kMachineMenu, "CollectButton");
    ExpectBoostedFor(duration);
}

TEST(SpeedMachine, KeepsTheBoostThatATicketBoughtThroughAKillAtAnyWrite) {
    OffersWorld world(Boxes() + ", {prefab: SpeedMachine, at: [-4, 0, 1.9]}");
    world.Play(2);
    world.WalkTo({-4, 0, 0});
    ASSERT_TRUE(world.WaitToSee(kMachineMenu));
    world.Press(kMachineMenu, "CollectButton");
    // The free can is drunk, and the next one costs an advert, or the ticket that the player has.
    BoostManager::Instance->EndAllBoosts();
    Hub::emit<HubEvent::AdsTicketsChange>(1);
    // Puts the ticket on disk before the recording starts, so the early kills come back with it
    // unspent.
    DataHandler::Instance->SaveData(DataFormatType::Int);
    ASSERT_TRUE(world.WaitToSee("SpeedBoostUIButton"));
    TapOn(world, OnScreen("SpeedBoostUIButton"));
    ASSERT_TRUE(world.WaitToSee(kMachineMenu));

    std::vector<TestWorld::SavedFiles> kills;
    bool ticketWritten = false;
    WatchRenames([&](const std::filesystem::path& file) {
        kills.push_back(world.FilesOnDisk());
        // The callback runs before the rename, so the flag says that the file with the ticket is
        // about to be replaced, not that it has been.
        ticketWritten = ticketWritten || file.filename() == "dataInt1.dat";
    });
    world.Press(kMachineMenu, "CollectButtonAds");
    ASSERT_EQ(DataHandler::Instance->GetInt(DataType::AdsTickets), 0);
    ExpectBoostedFor(BoostManager::Instance->GetBoostOriginalDuration(BoostType::PlayerSpeed));
    // Spending shows in memory at once but reaches the disk later, so play goes on until that
    // write comes.
    EXPECT_TRUE(world.PlayUntil([&] { return ticketWritten; }));
    WatchRenames({});
    kills.push_back(world.FilesOnDisk());  // Just after the ticket's own rename.

    int spent = 0;
    for (std::size_t number = 0; number < kills.size(); ++number) {
        SCOPED_TRACE(fmt::format("killed before rename {} of {}", number + 1, kills.size()));
        world.RestartKilled(kills[number]);
        world.Step();
        // Where the ticket is still there, nothing was lost and there is nothing to check. Once it
        // is gone, the boost must have survived with it.
        if (DataHandler::Instance->GetInt(DataType::AdsTickets) == 0) {
            ++spent;
            EXPECT_TRUE(BoostManager::Instance->IsBoostActive(BoostType::PlayerSpeed)) << "the ticket is gone";
        }
    }
    // Without this the loop could pass with the ticket unspent in each state and so prove nothing.
    EXPECT_GT(spent, 0) << "no state that was checked had the ticket spent";
}

/// A free boost taken while the disk is full, and what each kill leaves once it has room again.
struct FreeBoost {
    std::string_view name;
    // Goes up to the offer and claims it through its menu, just as a player would.
    std::function<void(OffersWorld&)> take;
    std::string costKey;  ///< The record of what it cost, which must not reach the disk ahead of the boost.
    // Tells from the saved record whether the free use has been spent.
    std::function<bool(const std::string& costRecord)> isTaken;
};

TEST(FreeBoost, AKillAtAnyWriteAfterAFullDiskNeverLeavesItsCostWithoutTheBoost) {
    const FreeBoost boosts[] = {
        {"the speed machine's free can",
         [](OffersWorld& world) {
             world.WalkTo({-4, 0, 0});
             ASSERT_TRUE(world.WaitToSee(kMachineMenu));
             world.Press(kMachineMenu, "CollectButton");
         },
         "Buffet-SpeedBoostMachine",
         [](const std::string& record) { return record.find(R"("usedTimes":1)") != std::string::npos; }},
        {"a free speed box",
         [](OffersWorld& world) {
             Bring(world.Get<SpeedBoostManager>());
             EnterBox(world, "SpeedBoostMenuDynamic");
             world.Press("SpeedBoostMenuDynamic", "CollectButtonRoot");
         },
         "speedboostManager", [](const std::string& record) { return record == "1"; }},
    };
    for (const FreeBoost& boost : boosts) {
        SCOPED_TRACE(boost.name);
        OffersWorld world(Boxes() + ", {prefab: SpeedMachine, at: [-4, 0, 1.9]}");
        world.Play(2);
        // Saves the state without the boost while there is still room, so the kills start from a
        // complete earlier save.
        GameHandler::SaveData();
        {
            // The disk counts as full for as long as this object lives, and the closing brace
            // gives the room back.
            const FullDisk full;
            boost.take(world);
            ASSERT_TRUE(BoostManager::Instance->IsBoostActive(BoostType::PlayerSpeed));
            // This save falls into the time without room. The boost and its cost have to wait in
            // memory and be written once there is room.
            GameHandler::SaveData();
            world.Play(5);
        }
        std::vector<TestWorld::SavedFiles> kills;
        WatchRenames([&](const std::filesystem::path&) { kills.push_back(world.FilesOnDisk()); });
        // Goes on until nothing is left unwritten or staged, so the recording covers the whole
        // catching up.
        ASSERT_TRUE(world.PlayUntil([] { return SaveOrder::WhyUnwritten().empty() && !SaveOrder::HasStaged(); }));
        WatchRenames({});
        // The callback sees the files only before a rename, so the state after the last one is
        // added by hand.
        kills.push_back(world.FilesOnDisk());

        int taken = 0;
        for (std::size_t number = 0; number < kills.size(); ++number) {
            SCOPED_TRACE(fmt::format("killed before rename {} of {}", number + 1, kills.size()));
            world.RestartKilled(kills[number]);
            world.Step();
            const std::optional<std::string> cost = GameSaver::Instance->GetData(boost.costKey);
            // A missing or unspent record means that the player can still take the free boost, so
            // such a kill has cost nothing.
            if (!cost || !boost.isTaken(*cost)) continue;
            ++taken;
            EXPECT_TRUE(BoostManager::Instance->IsBoostActive(BoostType::PlayerSpeed)) << "the boost is gone";
        }
        // At least one state must have the cost on disk, or the check in the loop was never made.
        EXPECT_GT(taken, 0) << "no kill had the boost taken";
    }
}

TEST(SpeedMachine, IsLeftOutOfABuildWithoutIt) {
    OffersWorld world(Boxes() + ", {prefab: SpeedMachine}",
                      "BuildSettings: {type: BuildSettingsSO, noStaticSpeedBoost: true}");
    // The machine has to be absent after a second load as well, and must not have left a save file
    // of its own.
    world.Reopen();
    EXPECT_FALSE(Scene::Root().Find("SpeedMachine"));
    EXPECT_FALSE(std::filesystem::exists(world.DataFolder() / "gs-Buffet-SpeedBoostMachine.json"));
}

}  // namespace
}  // namespace sh
