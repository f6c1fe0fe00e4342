#include "engine/audio/audio.h"
#include "game/ads/ads_handler.h"
#include "game/ads/ads_ui.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_hold.h"
#include "game/foundation/input/touch_handler.h"
#include "game/player/progress/experience_manager.h"
#include "game/screens/menus/internet_blocker_ui.h"
#include "support/services_world.h"

namespace sh {
namespace {

constexpr std::array kPacings{"useOldAdsLogic: false", "useOldAdsLogic: true"};
// A limit for waiting, in seconds. The first countdown comes at about 118, so 130 leaves some
// room.
constexpr double kFirstBreak = 130;

// The order matters: a route's number is its place in the table of payments below.
enum class Route { Offer, PlainBreak, TapThrough, BreakReward };
enum class Outcome { Watched, Skipped, Refused, NotReady, Offline, Ticket, MenuOpens };

/// Takes the route, with an impatient second try at each step, and gives the money that it earned.
std::int64_t Earnings(ServicesWorld& world, Route route, Outcome outcome) {
    DesktopServices& services = ServicesWorld::Services();
    // A break has to be under way before the services turn bad, so the outcome strikes in the
    // middle of it.
    if (route != Route::Offer) EXPECT_TRUE(world.WaitToSee("InterstitialCountdown", kFirstBreak));
    services.refusesAdverts = outcome == Outcome::Refused;
    services.hasAdverts = outcome != Outcome::NotReady;
    services.online = outcome != Outcome::Offline;
    if (outcome == Outcome::Ticket) Hub::emit<HubEvent::AdsTicketsChange>(1);

    if (route == Route::Offer) {
        const auto pay = [](bool earned) {
            Hub::emit<HubEvent::MoneyChange>(ServicesWorld::Balance() + (earned ? 7 : 0));
        };
        AdsHandler::Instance->UseRewarded("offer", AdsHandler::Instance, pay);
        // The Ticket outcome tries once, as it was given a single ticket and the caller expects
        // none to be left.
        if (outcome != Outcome::Ticket) AdsHandler::Instance->UseRewarded("offer", AdsHandler::Instance, pay);
    } else if (route == Route::PlainBreak) {
        // Here the world skips the break screen, so there is nothing to press. A time scale of 0
        // tells that the break has begun.
        EXPECT_TRUE(world.PlayUntil([] { return Time::Scale() == 0; }));
    } else {
        EXPECT_TRUE(world.WaitToSee("BreakHint"));
        for (int tap = 0; tap < 2; ++tap) world.Press(route == Route::TapThrough ? "BreakHint" : "RewardButton");
    }

    // Lives until the return, so the menu is closed again when the caller checks the time scale
    // and waits for the next countdown.
    FocusHold menu;
    if (outcome == Outcome::MenuOpens) menu.Request(&services, [] {});
    world.Play(1);
    // Outcomes without an advert, such as Refused, pass over this. While one shows, the game must
    // be frozen and the music silent.
    if (services.CurrentAdvert()) {
        EXPECT_EQ(Time::Scale(), 0);
        EXPECT_FALSE(Use<Audio>().IsAudible(AudioTrack::Music));
    }
    if (outcome == Outcome::Skipped) world.Press("SkipAdvert");
    // Long enough for an advert that was not skipped to end and for its payment to arrive.
    world.Play(10);
    return ServicesWorld::Balance();
}

TEST(Adverts, NoOutcomeLeavesTimeStoppedSoundMutedOrARewardPaidTwice) {
    // What each route pays, in the order of `Route`.
    const std::pair<Outcome, std::array<int, 4>> cases[] = {
        {Outcome::Watched, {7, 0, 50, 150}},  {Outcome::Ticket, {7, 0, 50, 150}}, {Outcome::Skipped, {0, 0, 50, 0}},
        {Outcome::Refused, {0, 0, 50, 0}},    {Outcome::NotReady, {0, 0, 50, 0}}, {Outcome::Offline, {0, 0, 50, 0}},
        {Outcome::MenuOpens, {7, 0, 0, 150}},
    };
    // Two pacings, seven outcomes and four routes make 56 runs, each in its own world. Watched
    // with BreakReward, for example, looks up place 3 and expects 150. A reward paid twice would
    // show as a larger sum.
    for (const char* pacing : kPacings) {
        for (const auto& [outcome, pays] : cases) {
            for (const Route route : {Route::Offer, Route::PlainBreak, Route::TapThrough, Route::BreakReward}) {
                SCOPED_TRACE(fmt::format("{}, {}, {}", pacing, EnumName(route), EnumName(outcome)));
                // Only the plain break goes without the break screen. The other break routes need
                // its hint or its button.
                ServicesWorld world(fmt::format("{}, skipBlockerScreen: {}", pacing, route == Route::PlainBreak));
                EXPECT_EQ(Earnings(world, route, outcome), pays[static_cast<std::size_t>(route)]);
                EXPECT_EQ(Time::Scale(), 1);
                EXPECT_EQ(OnScreen("BlackOverlay").GetStyle().opacity, 0);
                for (const AudioTrack track : {AudioTrack::Music, AudioTrack::Effects, AudioTrack::Interface}) {
                    EXPECT_TRUE(Use<Audio>().IsAudible(track));
                }
                // These two routes can pay with a ticket, so the one from the Ticket outcome must
                // be gone. In the other outcomes there was none to begin with.
                if (route == Route::Offer || route == Route::BreakReward) {
                    EXPECT_EQ(DataHandler::Instance->GetInt(DataType::AdsTickets), 0);
                }

                DesktopServices& services = ServicesWorld::Services();
                // Adverts are available again, so a countdown that stays away is the fault of the
                // pacing and not of the services.
                services.hasAdverts = services.online = true;
                EXPECT_TRUE(world.WaitToSee("InterstitialCountdown", 220)) << "the pacing has stopped";
            }
        }
    }
}

// The advert after the break screen is heard to end while the game still stands still. Any other, and a break that
// the services did not show, once the game goes on.
TEST(Adverts, TheEndOfAnInterstitialIsHeardWhereItsPlacementAsksForIt) {
    enum class Services { Bridged, NotReady, None };
    struct Case {
        Services services;
        Route route;
        bool endsFrozen;
    };
    const Case cases[] = {
        {Services::Bridged, Route::PlainBreak, false},  {Services::Bridged, Route::TapThrough, true},
        {Services::NotReady, Route::PlainBreak, false}, {Services::NotReady, Route::TapThrough, false},
        {Services::None, Route::PlainBreak, false},     {Services::None, Route::TapThrough, false},
    };
    for (const auto& [services, route, endsFrozen] : cases) {
        SCOPED_TRACE(fmt::format("{}, {}", EnumName(services), EnumName(route)));
        ServicesWorld world(fmt::format("skipBlockerScreen: {}", route == Route::PlainBreak));
        ServicesWorld::Services().hasAdverts = services != Services::NotReady;
        if (services == Services::None) {
            // The connection watch goes with it, as it asks the bridge.
            PemvarHandler::Instance->Owner().Destroy();
            world.Get<InternetBlockerUI>().Owner().Destroy();
        }
        world.Step();

        bool calledBack = false;
        std::vector<std::pair<float, bool>> ends;  // The time scale, and whether the break had called back.
        Hub::on<HubEvent::InterstitialEnd>(Hub::Instance.Get(), [&] { ends.emplace_back(Time::Scale(), calledBack); });
        AdsHandler::Instance->StopHandling();  // Without the bridge, the next break would follow at once.
        AdsHandler::Instance->ShowInterstitial([&] { calledBack = true; });
        if (route == Route::TapThrough) {
            ASSERT_TRUE(world.WaitToSee("BreakHint"));
            world.Press("BreakHint");
        }
        world.Play(10);
        // Comparing the whole list also catches an end that is heard twice or not at all. The pair
        // (0, false) means that the game still stood still and the break had not yet called back.
        EXPECT_EQ(ends, (std::vector{endsFrozen ? std::pair{0.0f, false} : std::pair{1.0f, true}}));
        EXPECT_TRUE(calledBack);
        EXPECT_EQ(Time::Scale(), 1);
    }
}

TEST(Adverts, LeavingTheSceneInTheMiddleOfABreakDoesNotFreezeTheNext) {
    for (const char* showing : {"BreakHint", "PlaceholderAdvert"}) {
        ServicesWorld world;
        ASSERT_TRUE(world.WaitToSee("BreakHint", kFirstBreak));
        // The hint is already on show in the first round, so only the second round presses it, to
        // bring up the advert.
        if (!OnScreen(showing).IsShown()) world.Press("BreakHint");
        ASSERT_TRUE(world.WaitToSee(showing));
        // The time scale does not belong to a scene, so a freeze that nobody lifts would carry
        // over into the new one.
        Scene::Load(Scene::Name());
        world.Play(5);
        EXPECT_EQ(Time::Scale(), 1) << showing;
    }
}

/// The real seconds until the next countdown begins.
double SecondsToBreak(ServicesWorld& world) {
    // Real time also counts the seconds in which the game is frozen.
    const double start = Time::RealNow();
    // An ASSERT needs a function that returns void, so a failed wait is noted here and the
    // measured time is still returned.
    EXPECT_TRUE(world.WaitToSee("InterstitialCountdown", 400));
    return Time::RealNow() - start;
}

// A failed ASSERT leaves only this function, and the calling test goes on.
void TakeBreak(ServicesWorld& world, std::string_view choice) {
    ASSERT_TRUE(world.WaitToSee("BreakHint"));
    world.Press(choice);
    world.Play(4);
}

TEST(Adverts, BreaksKeepTheirDistanceAndEachBringsAMark) {
    ServicesWorld world;
    std::vector<int> marks;
    Hub::on<HubEvent::MarkBeforeInterstitial>(Hub::Instance.Get(), [&](int mark) { marks.push_back(mark); });
    EXPECT_NEAR(SecondsToBreak(world), 118, 2);
    TakeBreak(world, "BreakHint");
    EXPECT_NEAR(SecondsToBreak(world), 179, 4) << "the reload";
    TakeBreak(world, "RewardButton");
    // With the four seconds in TakeBreak, this brings the 90 s distance close to its end. The wait
    // of about 25 s that follows therefore comes from the level-up.
    world.Play(80);
    Hub::emit<HubEvent::LevelUpEnd>();
    EXPECT_NEAR(SecondsToBreak(world), 25, 2) << "90 s after a rewarded advert, then held back by the level-up";
    EXPECT_EQ(marks, (std::vector{0, 1, 2}));
}

TEST(Adverts, TheTimerStandsStillInTheBackgroundAndGoesOnInTheNextScene) {
    ServicesWorld world;
    world.Play(57.5);
    // The 25 s in the background must not count. Of the 118 s, 57.5 have passed, which leaves
    // about 60; a timer that ran on would leave about 35, and one that began anew 118.
    world.GetEngine().SetPaused(true);
    world.Play(25);
    world.GetEngine().SetPaused(false);
    Scene::Load(Scene::Name());
    world.Step(2);
    EXPECT_NEAR(SecondsToBreak(world), 60, 3);
}

TEST(Adverts, BreaksStillComeAfterARestartAndATripToAnotherScene) {
    ServicesWorld world;
    world.Restart();
    world.Play(60);
    Scene::Load(Scene::Name());
    world.Step(2);
    EXPECT_NEAR(SecondsToBreak(world), 60, 3);
}

TEST(Adverts, NoBreakBeginsUnderAnOpenMenu) {
    for (const char* pacing : kPacings) {
        ServicesWorld world(pacing);
        FocusHold menu;
        menu.Request(Hub::Instance.Get(), [] { Hub::emit<HubEvent::TutorialEvent>(); });
        // Waits past the usual 118 s, so a break is due and only the menu holds it back. It
        // follows about 3 s after the release.
        EXPECT_FALSE(world.WaitToSee("InterstitialCountdown", kFirstBreak)) << pacing;
        menu.Release();
        EXPECT_NEAR(SecondsToBreak(world), 3, 1.5) << pacing;
    }
}

TEST(Adverts, WithForcedAdsOffThereAreMarksButNoBreaks) {
    ServicesWorld world;
    int marks = 0;
    Hub::on<HubEvent::MarkBeforeInterstitial>(Hub::Instance.Get(), [&] { ++marks; });
    AdsHandler::Instance->SwitchForcedAds(false);
    EXPECT_FALSE(world.WaitToSee("InterstitialCountdown", 350));
    // The marks show that the timer still runs, although no countdown appears.
    EXPECT_EQ(marks, 3);
}

TEST(Adverts, AVastIncomeSaturatesTheBreaksReward) {
    ServicesWorld world;
    world.Get<AdsUI>().idleIncomeTime = std::numeric_limits<int>::max();
    ExperienceManager::Instance->AddExperience(1);
    // The largest int is 2,147,483,647. A sum that wrapped round would come out negative or most
    // likely far smaller, while one that stops at the limit passes.
    EXPECT_GT(Earnings(world, Route::BreakReward, Outcome::Watched), 2'000'000'000);
}

TEST(Adverts, ARunThatStartsOnTheLunchBreaksTicketButtonSpendsNoTicket) {
    TestWorld world;
    world.Open("Buffet");
    const Element& hint = OnScreen("BreakHint");
    ASSERT_TRUE(world.PlayUntil([&] { return hint.IsShown(); }, 400));
    // Two tickets, so that spending one by mistake and spending both can be told apart.
    Hub::emit<HubEvent::AdsTicketsChange>(2);
    const auto tickets = [] { return DataHandler::Instance->GetInt(DataType::AdsTickets); };

    // A thumb that goes down on the button and runs to the left, over a few frames, and comes up still on it.
    const Rect button = OnScreen("RewardButton").Bounds();
    const Vec2 onButton = button.Center();
    // A third of the width from the centre is still on the button, whose edge is half a width
    // away. Leaving the button is thus not what prevents the choice.
    const Vec2 runTo = onButton - Vec2(button.size.x / 3, 0);
    Use<Input>().Press(Panel::ToScreen(onButton));
    for (float along = 0; along <= 1; along += 0.2f) {
        Use<Input>().Move(Panel::ToScreen(Lerp(onButton, runTo, along)));
        world.Step();
    }
    // The button must have let go of the finger for the player to run with it.
    EXPECT_TRUE(TouchHandler::Instance->IsFingerDown()) << "the finger runs";
    Use<Input>().Release(Panel::ToScreen(runTo));
    world.Play(1);
    EXPECT_EQ(tickets(), 2);
    EXPECT_TRUE(hint.IsShown()) << "nothing was chosen";

    Use<Input>().Press(Panel::ToScreen(onButton));
    Use<Input>().Move(Panel::ToScreen(onButton + Vec2(1, 1)));
    world.Step();
    Use<Input>().Release(Panel::ToScreen(onButton + Vec2(1, 1)));
    ASSERT_TRUE(world.PlayUntil([&] { return tickets() == 1; }, 5)) << "a tap that trembles still spends one";
}

TEST(PublisherBridge, ASecondOneChangesNothingAndMissionsFollowTheGlobalLevel) {
    ServicesWorld world;
    // Loading the scene again brings a second bridge while the first is still there.
    Scene::Load(Scene::Name());
    world.Play(1);
    int reports = 0;
    Hub::on<HubEvent::BannerHeightChanged>(Hub::Instance.Get(), [&] { ++reports; });
    Hub::on<HubEvent::RewardedReady>(Hub::Instance.Get(), [&] { reports += 10; });
    PemvarHandler& bridge = *PemvarHandler::Instance;
    bridge.SetBanner(false);
    ServicesWorld::Services().hasAdverts = false;
    world.Step();
    // One banner report adds 1 and one rewarded report adds 10, so 11 means one of each. Two
    // bridges reporting would make 22.
    EXPECT_EQ(reports, 11);

    DataHandler::Instance->SetData(DataType::GlobalLevel, 5);
    bridge.MissionComplete();
    // Bought after mission 5 is complete and before the next one starts, so the purchase still
    // counts towards 5, while the start reports 6.
    bridge.SendBuyEvent("Oven-Unlock");
    bridge.MissionStarted();
    const std::string events = world.Events();
    EXPECT_NE(events.find(R"("event":"upgradePurchased","missionID":5,)"), std::string::npos) << events;
    EXPECT_TRUE(events.ends_with("\"event\":\"missionStarted\",\"missionID\":6}\n")) << events;
}

}  // namespace
}  // namespace sh
