/*
 * Lays out a small screen in a TestWorld and checks the visible state of the view classes:
 * overlays, floating discs, banner margin, buttons, fades and the swipe hand. The fixture steps
 * two frames before a test body runs, so scene and screen are already up. Tests then call a
 * handler or emit a hub event, let time pass and read shown flags and styles through OnScreen().
 * Some stop game time first, to prove that an animation runs on real time.
 */
#include "engine/render/camera.h"
#include "engine/ui/screen_asset.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ads_button.h"
#include "game/foundation/views/animated_button.h"
#include "game/foundation/views/floating_ui.h"
#include "game/foundation/views/swipe_renderer.h"
#include "game/foundation/views/transition_ui.h"
#include "game/foundation/views/view_handler.h"
#include "support/screen_helpers.h"

namespace sh {
namespace {

// Being Tracked itself, the fixture can be passed as the owner of the listeners that its tests
// register.
class Views : public testing::Test, public Tracked {
protected:
    Views() { world.Step(2); }

    TestWorld world{R"(
objects: [{prefab: SceneBasics, with: {follow: Spot}}, {name: Spot}, {name: Hand, SwipeRenderer: {}}, {UiDocument: Test}]
screens:
  Test:
    SafeAreaElement#Safe.screen:
      - AdButton#Advert
      - AnimatedButton#Shiny: {animation-type: StripeHighlight, size: 100, children: [Label#Price: "5", Spinner#LoadingIcon]}
)"};
};

TEST_F(Views, ControlsAreOffWhileAnyBlockingViewIsOpen) {
    ViewHandler& views = *ViewHandler::Instance;
    std::string heard;
    Hub::on<HubEvent::DisableControls>(this, [&] { heard += "off "; });
    Hub::on<HubEvent::EnableControls>(this, [&] { heard += "on "; });
    // The sign tells whether any view is still open, not whether this one was opened. "B+" is
    // therefore also what closing B reports while A is open.
    views.OnViewChange.Add(this,
                           [&](bool anyOpen, const std::string& name) { heard += name + (anyOpen ? "+ " : "- "); });

    views.OpenView("A", OverlayType::Transparent);
    views.OpenView("B", OverlayType::Dark, true);
    // Opening B a second time must not call for a second close: one CloseView() below takes its
    // overlay away.
    views.OpenView("B", OverlayType::Dark, true);
    EXPECT_TRUE(OnScreen("OverlayDark").IsShown());
    EXPECT_FALSE(OnScreen("OverlayTransparent").IsShown());
    EXPECT_TRUE(views.ShouldBlockInterstitials());

    views.CloseView("B");
    EXPECT_FALSE(OnScreen("OverlayDark").IsShown());
    EXPECT_FALSE(views.ShouldBlockInterstitials());
    views.OpenView("C", OverlayType::None);
    views.CloseView("A");
    views.CloseView("C");
    // Controls come back when A closes, although C is still open, because a view with overlay None
    // does not block. "on" precedes "A+", so the controls switch before the view change is
    // announced.
    EXPECT_EQ(heard, "off A+ B+ B+ B+ C+ on A+ C- ");
}

TEST_F(Views, AFloatingDiscSitsOnItsObjectAndShowsProgress) {
    FloatingUI& floating = *FloatingUI::Instance;
    const Ref<Object> spot = world.Find("Spot");
    // Removing an item that was never added must do no harm.
    floating.RemoveFloatingItem(spot);
    floating.AddFloatingItem(spot, Assets::Find<ScreenAsset>("RadialProgress"));
    // Held as a Ref so that the end of the test can see the element gone after its removal.
    const Ref<Element> disc = OnScreen("FloatingUI").Children().at(0);
    world.Step();
    EXPECT_FALSE(disc->IsShown());

    floating.SetRadialProgress(spot, 0.75f);
    world.Step();
    const Vec2 pixel = Camera::Main()->WorldToScreen(spot->Position());
    EXPECT_LT(glm::distance(Panel::ToScreen(disc->Bounds().Center()), pixel), 0.01);
    // Two half discs share the turn: 0.75 of 360 degrees is 270, of which the first takes its full
    // 180 and the second the remaining 90.
    EXPECT_EQ(OnScreen("Disc1").GetStyle().rotate, 180);
    EXPECT_EQ(OnScreen("Disc2").GetStyle().rotate, 90);

    floating.RemoveFloatingItem(spot);
    floating.SetVisibility(spot, true);
    EXPECT_FALSE(disc);
}

TEST_F(Views, TheBannersRoomGrowsAtOnceAndShrinksReluctantly) {
    // With the screen as large as the panel, banner pixels and panel units are the same and the
    // margins can be compared directly.
    Use<Input>().screenSize = Panel::kSize;
    const auto marginFor = [](int bannerHeight) {
        Hub::emit<HubEvent::BannerHeightChanged>(bannerHeight);
        return OnScreen("BannerSpace").GetStyle().margin.bottom;
    };
    // 80 and 50 end as the height plus 20. At 60 that would be 80, but a drop of 20 from 100 is
    // not followed; the drop of 30 to 70 is.
    EXPECT_EQ(marginFor(33), 60);
    EXPECT_EQ(marginFor(80), 100);
    EXPECT_EQ(marginFor(60), 100);
    EXPECT_EQ(marginFor(50), 70);
    DataHandler::Instance->SetData(DataType::BannerAds, false);
    // With banner adverts switched off the reported height is ignored and the last margin stays.
    EXPECT_EQ(marginFor(200), 70);
}

TEST_F(Views, ContentKeepsClearOfANotch) {
    Use<Input>().unsafeTopRight = {0, 150};
    OnScreen("Safe").Set(&Style::left, 1);
    EXPECT_FLOAT_EQ(OnScreen("Safe").Bounds().position.y, 80);
}

TEST_F(Views, AnAdvertButtonSpinsUntilThereIsSomethingToUse) {
    AdsButton& button = OnScreen<AdsButton>("Advert");
    DataHandler::Instance->SetData(DataType::AdsTickets, 0);
    button.Refresh();
    // The spinner has to turn even while game time stands still.
    Time::SetScale(0);
    world.Play(0.5);
    EXPECT_FALSE(button.Require<Label>()->IsShown());
    // Half a second gives 120 degrees, or 8 in a frame at 30 frames a second, so the tolerance of
    // 9 allows for one frame.
    EXPECT_NEAR(OnScreen("SpinnerAdsButton").GetStyle().rotate, 120, 9);

    DataHandler::Instance->SetData(DataType::AdsTickets, 1);
    // There is no Refresh() this time: the event alone has to switch the button from spinner to
    // ticket.
    Hub::emit<HubEvent::AdsTicketsChange>(1);
    EXPECT_TRUE(OnScreen("TicketRoot").IsShown());
    EXPECT_FALSE(OnScreen("VideoRoot").IsShown());
    EXPECT_FALSE(OnScreen("SpinnerAdsButton").IsShown());
}

TEST_F(Views, AnAnimatedButtonWaitsForItsPriceAndSweepsItsStripe) {
    AnimatedButton& button = OnScreen<AnimatedButton>("Shiny");
    button.InitInGame();
    EXPECT_TRUE(OnScreen("LoadingIcon").IsShown());
    button.Require<Label>("Price")->SetText("9");
    button.Refresh();
    EXPECT_FALSE(OnScreen("LoadingIcon").IsShown());

    button.StartAnimation();
    world.Play(1.2);
    // After 1.2 s the stripe still rests at -110, beyond the edge of a button of size 100; 0.6 s
    // later it is past 50.
    EXPECT_EQ(OnScreen("StripeHighlight").GetStyle().translate.x, -110);
    world.Play(0.6);
    EXPECT_GT(OnScreen("StripeHighlight").GetStyle().translate.x, 50);
}

TEST_F(Views, ALaterFadeReplacesAnEarlierOneInRealTime) {
    Time::SetScale(0);
    TransitionUI::Instance->FadeOut(1);
    world.Play(0.5);
    EXPECT_GT(OnScreen("BlackOverlay").GetStyle().opacity, 0.3);
    // The first fade would have reached full black during the next second. Ending at exactly 0
    // shows that it no longer writes the opacity.
    TransitionUI::Instance->FadeIn(0.1f);
    world.Play(1);
    EXPECT_EQ(OnScreen("BlackOverlay").GetStyle().opacity, 0);
}

TEST_F(Views, TheSwipeHandDrawsAFigureOfEight) {
    SwipeRenderer& hand = world.Get<SwipeRenderer>();
    hand.speed = 8;
    hand.StopTweening();
    hand.StartTweening();
    // One round takes 8 s, so the ninth point repeats the first. x swings between -6 and 6 once
    // while the other axis swings between -2.5 and 2.5 twice, which makes the eight; 4.24 is 6
    // divided by the square root of 2.
    const std::vector<Vec2> eachSecond{{-4.24, 2.5}, {0, 0},        {4.24, -2.5}, {6, 0},      {4.24, 2.5},
                                       {0, 0},       {-4.24, -2.5}, {-6, 0},      {-4.24, 2.5}};
    for (const Vec2& expected : eachSecond) {
        world.Step(30);
        EXPECT_LT(Distance(hand.Position(), {expected.x, 0, expected.y}), 0.25) << expected.x << " " << expected.y;
    }
}

}  // namespace
}  // namespace sh
