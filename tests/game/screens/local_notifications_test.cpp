/*
 * Checks how notifications are chosen, spread over the coming weeks, and turned into rewards when
 * the game is opened again. Pausing the engine fills the device's schedule and resuming empties
 * it, while a restart with seconds away lets scheduled ones come due. The reward tests then look
 * at the tip jar or the money boxes a moment after opening. Two of them also follow the order of
 * file writes, because the jar and the record of notifications are saved separately and the game
 * may stop between them.
 */
#include "app/desktop/desktop_notifications.h"
#include "game/foundation/saving/game_saver.h"
#include "game/player/boosts/money_box_manager.h"
#include "game/player/money/tip_jar.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/notifications/local_notification_handler.h"
#include "support/services_world.h"

namespace sh {
namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

const std::vector<DesktopNotifications::Entry>& Scheduled() {
    return FindSystem<NotificationService>().As<DesktopNotifications>()->Scheduled();
}

/// Each letter is a row: Smart, Morning, Tonight.
std::string Choose(std::string_view kinds, int amount) {
    using enum LocalNotificationAppearanceType;
    LocalNotificationList rows;
    for (const char kind : kinds) {
        // The id is the letter and the row's position, so MTMS makes M0, T1, M2 and S3, and a
        // result shows which of two equal kinds was taken.
        rows.push_back({.notificationId = fmt::format("{}{}", kind, rows.size()),
                        .appearanceType = kind == 'S'   ? SmartTiming
                                          : kind == 'M' ? NextMorning
                                                        : Tonight});
    }
    std::string ids;
    for (const auto& row : LocalNotificationsSO::ChooseNotifications(rows, amount)) ids += row.notificationId;
    return ids;
}

TEST(LocalNotifications, SmartOnesStandInWhereThereIsNoneOrASlotIsCrowded) {
    // Without a Smart row to fill the third place, fewer rows than asked for come back.
    EXPECT_EQ(Choose("MT", 3), "M0T1");
    EXPECT_EQ(Choose("MTMS", 2), "M0S3");
    // Smart rows can displace every Morning row, and the answer keeps the order of choosing, not
    // that of the input.
    EXPECT_EQ(Choose("MMSSS", 3), "S3S4S2");
    EXPECT_EQ(Choose("TTSS", 3), "S3T1S2");
    EXPECT_EQ(Choose("S", 0), "");
}

TEST(LocalNotifications, APauseSpreadsThemOverTodayAndTheWeeksAfter) {
    ServicesWorld world;
    // Opens at 10:30 on the next day whatever the clock says now: at 15:00 the wait is 9 + 10.5
    // hours. The hours expected below count on that start. The device folder goes before the game
    // opens, so no earlier schedule is found.
    world.Restart(kDay - std::fmod(NotificationTiming::Now(), kDay) + 10.5 * kHour,
                  [&] { std::filesystem::remove_all(world.DataFolder() / "device"); });
    world.Play(10);
    world.GetEngine().SetPaused(true);

    // Rows follow the order of the schedule, which is not by time: the second falls on day 1 and
    // the third may still be today. Days count from the current local one, and 21 + 24 means 21:00
    // tomorrow.
    const struct {
        int day;
        double fromHour, toHour;
    } expected[] = {{0, 11.5, 21.6}, {1, 8, 9},   {0, 18, 21 + 24} /* or tomorrow, if the first took tonight */,
                    {5, 8, 9},       {6, 18, 21}, {10, 8, 9},
                    {13, 18, 21},    {19, 8, 9},  {24, 18, 21}};
    ASSERT_EQ(Scheduled().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Fire times are in UTC, so the local midnight is shifted back by the offset: two hours
        // ahead of UTC, it lies 7200 seconds earlier.
        const double midnight = static_cast<double>(Time::LocalDay() + expected[i].day) * kDay - Time::UtcOffset();
        const double hour = (Scheduled()[i].fireTime - midnight) / kHour;
        EXPECT_TRUE(expected[i].fromHour <= hour && hour <= expected[i].toHour) << i << " at " << hour;
    }
    world.GetEngine().SetPaused(false);
    EXPECT_TRUE(Scheduled().empty());
}

TEST(LocalNotifications, OnlyADeliveredOneFillsTheTipJarAndItIsNotChosenAgain) {
    ServicesWorld world("", "{name: StackedMoneyPool, prefab: MoneyPiecePool}, {prefab: TipJar, with: {id: jar}}");
    const auto tipsAfter = [&](double secondsAway) {
        world.Restart(secondsAway);
        world.Play(1);
        return world.Get<TipJar>().GetValue();
    };
    // A minute away is too short for a delivery, which shows that opening the game alone adds no
    // tips.
    EXPECT_EQ(tipsAfter(60), 0);
    const std::int64_t tips = tipsAfter(7 * kDay);
    EXPECT_GE(tips, world.Get<TipJar>().GetMaxValue());
    world.GetEngine().SetPaused(true);
    EXPECT_EQ(std::ranges::count(Scheduled(), "queue", &DeviceNotification::intentData), 0);
}

TEST(LocalNotifications, AGameThatClosesJustAfterANotificationKeepsItsReward) {
    ServicesWorld world("", "{name: StackedMoneyPool, prefab: MoneyPiecePool}, {prefab: TipJar, with: {id: jar}}");
    world.Restart(7 * kDay);
    world.Step(2);  // Before the reward comes.
    // Collects the files renamed into place, in order, while the game closes and opens again with
    // the reward still due.
    const std::vector<std::string> renamed = RenamesOf([&] { world.Restart(); });
    // A kill between the two writes may give the reward twice, but never take it.
    EXPECT_LT(At(renamed, "gs-jar.json"), At(renamed, "gs-LocalNotifications.json"));
    // The record must really be among the renames, or the comparison above would prove nothing.
    EXPECT_LT(At(renamed, "gs-LocalNotifications.json"), std::ssize(renamed));
    world.Play(1);
    EXPECT_GE(world.Get<TipJar>().GetValue(), world.Get<TipJar>().GetMaxValue());
}

/// Whether the device's schedule in a state of the data folder still holds notifications.
bool DeviceHoldsAny(const TestWorld::SavedFiles& files) {
    // Keys are paths relative to the data folder. A missing or unreadable schedule, or one without
    // entries, counts as holding none.
    const auto schedule = files.find("device/notifications.json");
    const std::optional<Node> node = schedule == files.end() ? std::nullopt : ParseJson(schedule->second);
    const Node* entries = node ? node->Find("entries") : nullptr;
    return entries && !entries->items.empty();
}

TEST(LocalNotifications, AKillAtAnyMomentAfterTheGameOpensKeepsTheReward) {
    ServicesWorld world("", "{name: StackedMoneyPool, prefab: MoneyPiecePool}, {prefab: TipJar, with: {id: jar}}");
    // Every state that a kill leaves, at every frame and just before every rename, from the moment that the game
    // opens a week later until its first pass of the saves has written.
    std::vector<TestWorld::SavedFiles> kills;
    const auto noteKill = [&] {
        // Only a state equal to the latest one is skipped, so one that comes back later is tried
        // again.
        if (kills.empty() || kills.back() != world.FilesOnDisk()) kills.push_back(world.FilesOnDisk());
    };
    // The callback runs before the game opens, so the first state still has the device's full
    // schedule and renames made during opening are caught too.
    world.Restart(7 * kDay, [&] {
        noteKill();
        WatchRenames([&](const std::filesystem::path&) { noteKill(); });
    });
    for (int frame = 0; frame < 6 / TestWorld::kStep; ++frame) {
        noteKill();
        world.Step();
    }
    // The watcher has to go before the replays, whose own writes would otherwise add to the list
    // being walked.
    WatchRenames({});
    // The watcher fires ahead of a rename, so the outcome of the last one is noted here.
    noteKill();
    // The first and last states must lie on either side of the moment when the device's schedule
    // is emptied, or the replays would miss the risky stretch.
    ASSERT_TRUE(DeviceHoldsAny(kills.front()));
    ASSERT_FALSE(DeviceHoldsAny(kills.back())) << "the device never heard that the notifications were taken";
    for (std::size_t kill = 0; kill < kills.size(); ++kill) {
        world.RestartKilled(kills[kill]);
        world.Play(1);
        EXPECT_GE(world.Get<TipJar>().GetValue(), world.Get<TipJar>().GetMaxValue())
            << "kill " << kill << " of " << kills.size();
    }
}

TEST(LocalNotifications, SeveralDeliveredPresentsBringOneMoneyBox) {
    ServicesWorld world("", R"({name: MoneyPool, prefab: MoneyPiecePool},
                               {prefab: BoosterBoxes, with: {spots: [[9, 0, 9]], welcome: [5, 0, 5]}})");
    // Zero days is the control: no box may appear without a delivery. After thirty days several
    // have come due, and still only one box does.
    for (const double days : {0, 30}) {
        world.Restart(days * kDay);
        world.Play(1);
        EXPECT_EQ(Scene::FindAll<MoneyBox>().size(), days > 0 ? 1U : 0U);
    }
}

TEST(LocalNotifications, ALopsidedRecordAndRewardsWithNowhereToGoAreTolerated) {
    ServicesWorld world;
    const auto record = GameSaver::KeytoPath("LocalNotifications");
    // Written between closing and opening, so that the closing game cannot overwrite it. It lists
    // three numbers but two names, and this world has neither a jar nor boxes.
    world.Restart(7 * kDay, [&] {
        WriteFileAtomically(record, R"({"notificationIds":{"values":[1,2,3]},)"
                                    R"("sheduledNotificationIds":{"values":["away-1","away-2"]}})");
    });
    world.Play(1);
    // Reaching the second name shows that the reading went through the whole shorter list.
    EXPECT_TRUE(world.Logged("Consumed notification: away-2"));
}

TEST(LocalNotifications, TagsAreReplaced) {
    ServicesWorld world;
    const auto& handler = world.Get<LocalNotificationHandler>();
    EXPECT_EQ(handler.HandleTags("<restaurant>, then <nextrestaurant>"), "Juice Bar, then Buffet");
    ExperienceManager::Instance->AddExperience(1000);
    // No restaurant has this scene, so the last check gets an empty name for the current one and a
    // general phrase for the next.
    DataHandler::Instance->SetData(DataType::LastOpenedScene, std::string("Nowhere"));
    EXPECT_EQ(handler.HandleTags("<maintitle>: <title> to <nexttitle>"), "Cook: Cook II to Chef I");
    // An unknown tag becomes "a thing", and a tag that is never closed is dropped with the rest of
    // the text, leaving the space before it.
    EXPECT_EQ(handler.HandleTags("[<restaurant>] <nextrestaurant> <what> <unclosed"), "[] Next restaurant a thing ");
}

}  // namespace
}  // namespace sh
