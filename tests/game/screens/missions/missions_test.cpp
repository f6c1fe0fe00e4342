/*
 * Plays small missions in a test restaurant, and the real restaurants' own, to check how progress
 * is counted, shown, rewarded and kept. The fixture builds its world from the objects and mission
 * sets written below; its tests feed that world with session events, cash and a paid pad, then
 * read the trackers from the manager and the rows from the screen. Reopening or restarting between
 * two reads shows what was saved. The parameterised test pays for whole restaurants instead.
 */
#include "engine/ui/label.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/items/locks/locked_room.h"
#include "game/screens/missions/mission_manager.h"
#include "game/screens/missions/mission_ui.h"
#include "support/screen_helpers.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

constexpr const char* kObjects = R"(
    {prefab: FlyingMoney}, {UiDocument: {screen: MoneyHud, layer: Status}},
    {prefab: PayPad, name: TablePad, at: [9, 0, 0], with: {id: table, price: 1, mission: Table}},
    {prefab: Missions, with: {firstLevel: 0, guided: [First, Second], daily: [Later]}})";
// An item without an amount asks for one: the Unlock of First reads "Build 1 Tables". Second waits
// for level 1, while Later belongs to the daily pool.
constexpr const char* kSets = R"(
    First: {type: MissionItemsSO, items: [
      {missionType: Serve, itemType: Pizza, amount: 2, rewardValue2: 10},
      {missionType: GetMoney, amount: 1500, rewardValue2: {value: 7}},
      {missionType: Unlock, missionTargetType: Table}]},
    Second: {type: MissionItemsSO, levelNeeded: 1, items: [
      {missionType: Upgrade, missionTargetType: Cooker, itemType: Pizza, toLevel: 4}]},
    Later: {type: MissionItemsSO, items: [{missionType: Unlock, missionTargetType: Table, amount: 5}]})";

using Values = std::vector<std::int64_t>;
using Texts = std::vector<std::string>;

class Missions : public testing::Test {
protected:
    // The world member is complete before this body runs, so each test starts two seconds into
    // play, with the first set on the screen.
    Missions() { world.Play(2); }

    static MissionManager& Manager() { return *MissionManager::Instance; }

    static Values Progress() {
        Values values;
        for (const MissionTracker& tracker : Manager().GetTrackers()) values.push_back(tracker.currentValue);
        return values;
    }

    // The order of the rows matters to callers: index 2 is taken as the Unlock item of First.
    static Texts Rows() {
        Texts texts;
        for (const Ref<Label>& label : OnScreen("MissionUI").FindAll<Label>()) {
            if (label->name == "Verb") texts.push_back(label->Text());
        }
        return texts;
    }

    // Meets each amount of First exactly: two pizzas, a balance of 1500 and one table. Paying the
    // pad leaves the balance alone, so tests can reckon on from 1500.
    void CompleteAll() {
        for (int pizza = 0; pizza < 2; ++pizza) Manager().AddSessionEvent(MissionType::Serve, ItemType::Pizza);
        world.SetCash(1500);
        world.Get<LockedRoom>("TablePad").Pay(30);
        world.Play(2);
    }

    TestRestaurant world{kObjects, kSets};
};

TEST_F(Missions, KeepTheirProgressUntilMidnightAndWhatWasBuiltBeyondIt) {
    EXPECT_EQ(Rows(), (Texts{"Deliver <b>2</b> Pizzas", "Earn <b>1.5K</b> Money", "Build <b>1</b> Tables"}));
    // A tomato must not count towards the pizzas, whose total is still expected to be 2 after the
    // two real ones.
    Manager().AddSessionEvent(MissionType::Serve, ItemType::Tomato);
    CompleteAll();
    // Spending must not undo what was earned: the money mission stays at 1500 although the balance
    // is now 100.
    world.SetCash(100);

    world.Reopen();
    Manager().ResetDailyQuests();  // Too early to count, like the save of the next restart.
    world.Reopen();
    world.Play(2);
    EXPECT_EQ(Progress(), (Values{2, 1500, 1}));

    // The start of the next local day less the present moment. With 600 seconds left, the restart
    // skips 590 and leaves 10; five seconds of play leave 5, which the timer shows, and seven more
    // end 2 seconds past midnight.
    const double untilMidnight =
        static_cast<double>((Time::LocalDay() + 1) * Timer::kSecondsPerDay) - Time::UnixSeconds();
    world.Restart(untilMidnight - 10);
    world.Play(5);
    EXPECT_EQ(Progress(), (Values{2, 1500, 1}));
    EXPECT_TRUE(OnScreen<Label>("Timer").Text().starts_with("00:00:0"));
    world.Play(7);
    // Serving and earning start again at midnight, but the table still stands and still counts.
    EXPECT_EQ(Progress(), (Values{0, 0, 1}));
}

TEST_F(Missions, AFinishedGuidedSetMakesWayAtTheNextLevelAndThePoolFollows) {
    CompleteAll();
    world.SetLevel(1);
    EXPECT_EQ(Rows(), Texts{"Upgrade to <b>LVL 5</b> Cooker for Pizzas"});
    // The higher level comes first, so that the lower one after it must not pull progress back.
    // Levels are shown counted from one: level 2 of 4 is 3 of 5, or 0.6, where level 1 would give
    // 0.4.
    for (const int level : {2, 1}) {
        Manager().AddEventWithLevel(MissionType::Upgrade, MissionTargetType::Cooker, ItemType::Pizza, level);
    }
    EXPECT_FLOAT_EQ(Manager().GetTrackers()[0].Progress(), 0.6f);

    world.SetLevel(2);
    // The saved trackers are left as cut-off JSON, and the day's set must come up all the same.
    world.Restart(
        0, [&] { WriteFileAtomically(world.DataFolder() / "gs-missions-daily-trackers-Buffet.json", "{\"val"); });
    world.Play(2);
    EXPECT_EQ(Rows(), Texts{"Build <b>5</b> Tables"});
}

TEST_F(Missions, PayEachRewardOnceFromTheListOrTheHudAndGiveTheControlsBack) {
    CompleteAll();
    EXPECT_TRUE(OnScreen("MissionButton").Require("NotificationDot")->IsShown());
    EXPECT_FALSE(OnScreen("TopMission").IsShown());
    TapOn(world, OnScreen("MissionButton"));
    // The tap has already opened the list. Opening it again must not take the focus twice, or the
    // single close below would not give the controls back.
    MissionUI::Instance->ShowMenu();
    world.Step();

    Element& list = OnScreen("MissionUI");
    const Ref<Button> collect = list.Require<Button>("CollectButton");
    TapOn(world, *collect);
    // A second click, sent straight to the button, must not pay again.
    collect->clicked.Emit();
    TapOn(world, *list.Require("CloseButton"));
    world.Play(4);
    EXPECT_TRUE(FocusHandler::Instance->IsDefaultFocus());
    // The plain reward of 10 is worth 300 in cash, just as 30 pays for a price of 1; the reward
    // written as a value of 7 is worth 7.
    EXPECT_EQ(world.Cash(), 1500 + 300);

    Hub::emit<HubEvent::AdsTicketsChange>(1);
    TapOn(world, *OnScreen("TopMission").Require("CollectButtonAds"));
    // Reopening right after the tap checks that the doubled reward, 2 * 7, is not lost with the
    // scene.
    world.Reopen();
    world.Play(2);
    EXPECT_EQ(world.Cash(), 1500 + 300 + 2 * 7);
    EXPECT_TRUE(OnScreen("TopMission").IsShown());
    EXPECT_EQ(OnScreen("TopMission").Require<Label>("Verb")->Text(), Rows()[2]);
}

class RestaurantMissions : public testing::TestWithParam<std::string> {};

TEST_P(RestaurantMissions, CanAllBeBuiltAndCountTheSameAfterARestart) {
    TestWorld world;
    world.Open(GetParam());
    world.Play(1);
    // Pads that are still hidden are paid too. The list is made before the first payment, so an
    // entry is checked again at its turn.
    for (const Ref<LockedRoom>& room : Scene::FindAll<LockedRoom>(Inactive::Include)) {
        if (room) room->Pay(room->GetCurrentPrice());
    }
    const auto counts = [] {
        Values values;
        for (const MissionTracker& row : MissionManager::Instance->persistingTrackers) {
            values.push_back(row.currentValue);
        }
        return values;
    };
    world.Play(90);  // Reveals with a camera shot, and the boss, take their turns.
    const Values built = counts();
    world.Restart();
    world.Play(1.4);
    EXPECT_EQ(counts(), built) << "by the time that the day's set is restored";

    const MissionManager& manager = *MissionManager::Instance;
    for (const auto* sets : {&manager.firstDailyMissions, &manager.randomDailyMissions}) {
        for (const Ref<MissionItemsSO>& set : *sets) {
            for (const MissionItem& item : set->items) {
                if (item.missionType != MissionType::Unlock) continue;
                // A tracker may have counted beyond the amount: one that stands at 5 fulfils a
                // mission for 1 as well as one for 5.
                const auto isDone = [&](const MissionTracker& row) {
                    return item.Matches(row.missionItem) && row.currentValue >= item.amount;
                };
                // Fails for a mission that asks for more than the restaurant has to build, which
                // no player could finish.
                EXPECT_TRUE(std::ranges::any_of(manager.persistingTrackers, isDone))
                    << set->Name() << ": " << item.amount << " " << MissionManager::GetTarget(item);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, RestaurantMissions, testing::Values("Buffet", "Bakery", "Mexican", "Sushi"),
                         [](const auto& run) { return run.param; });

}  // namespace
}  // namespace sh
