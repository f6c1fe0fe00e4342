/*
 * Feeds raw finger input into a scene and checks the steering events and the joystick drawn from
 * them. The fixture records one letter per event, B, M or E, along with the latest touch data.
 * Positions are in pixels of a 1080 by 1920 screen, and relative deltas are fractions of its
 * width.
 */
#include "game/foundation/input/touch_handler.h"

#include "game/foundation/core/hub.h"
#include "game/foundation/focus/focus_hold.h"
#include "support/screen_helpers.h"

namespace sh {
namespace {

class Touches : public testing::Test, public Tracked {
protected:
    Touches() {
        input.screenSize = {1080, 1920};
        world.Step(2);
        TouchHandler::on(TouchEventType::Began, this, [this](const TouchData& touch) { Note('B', touch); });
        TouchHandler::on(TouchEventType::Move, this, [this](const TouchData& touch) { Note('M', touch); });
        TouchHandler::on(TouchEventType::End, this, [this](const TouchData& touch) { Note('E', touch); });
    }

    void Note(char event, const TouchData& touch) {
        events += event;
        last = touch;
    }

    /// The events of the next frames, a letter each.
    std::string Play(int frames = 1) {
        world.Step(frames);
        // Reading also empties the record, so each call returns what came since the last one, and
        // a call whose result is ignored throws events away.
        return std::exchange(events, "");
    }

    static void ExpectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.001);
        EXPECT_NEAR(actual.y, expected.y, 0.001);
    }

    TestWorld world{R"(
objects: [{prefab: SceneBasics}, {UiDocument: Corner}]
screens: {Corner: {BuyButton: {left: 0, bottom: 0, width: 100}}}
)"};
    Input& input = Use<Input>();
    const Vec2 onButton{150, 75};
    std::string events;
    TouchData last;
};

TEST_F(Touches, ADragMovesEveryFrameWithATrailingAnchor) {
    input.Press({540, 960});
    EXPECT_EQ(Play(3), "B");

    // The finger moves 540 of 1080 pixels, which gives 0.5. The anchor follows at a distance of
    // 0.07 of the width, or 75.6 pixels.
    input.Move({540, 1500});
    EXPECT_EQ(Play(), "M");
    ExpectNear(last.relativeTotalDelta, {0, 0.5});
    ExpectNear(last.relativeDelta, {0, 0.5});
    ExpectNear(last.anchorPosition, {540, 1500 - 75.6});
    ExpectNear(last.relativeAnchorDelta, {0, 0.07});

    // A finger that rests after a move still sends an event each frame, with a delta of zero.
    EXPECT_EQ(Play(2), "MM");
    ExpectNear(last.relativeDelta, {0, 0});

    input.Release({540, 1500});
    EXPECT_EQ(Play(2), "E");
    ExpectNear(last.relativeAnchorDelta, {0, 0});
}

TEST_F(Touches, ATapOnAButtonNeverSteersButADragFromItRuns) {
    // The slop is defined in panel units and has to be turned into pixels before it can be
    // compared with finger positions.
    const float slop = Panel::ToScreen({Panel::kTapSlop, 0}).x;
    input.Press(onButton);
    input.Move(onButton + Vec2(2, -1));
    EXPECT_EQ(Play(2), "") << "a trembling tap";
    input.Move(onButton + Vec2(0.9f * slop, 0));
    EXPECT_EQ(Play(2), "");
    input.Release(onButton);
    input.Press({600, 600});
    EXPECT_EQ(Play(), "B");
    input.Release({600, 600});
    EXPECT_EQ(Play(), "E");

    input.Press(onButton);
    input.Move(onButton + Vec2(1.1f * slop, 0));
    // The start was held back while this could still be a tap. Once the slop is passed, both
    // events come in the same frame, and the drag counts from the point on the button.
    EXPECT_EQ(Play(), "BM");
    ExpectNear(last.startPosition, onButton);
    input.Move({500, 500});
    EXPECT_EQ(Play(2), "MM");
    ExpectNear(last.relativeTotalDelta, (Vec2(500, 500) - onButton) / 1080.0f);
    input.Release({500, 500});
    EXPECT_EQ(Play(), "E");
}

TEST_F(Touches, ASecondFingerTakesOverAndKeepsTheStartPoint) {
    input.Press({500, 500});
    input.Press({900, 900}, 1);
    // The second finger steers from here on, so moving and lifting the first one sends neither M
    // nor E.
    input.Move({520, 500});
    input.Release({520, 500});
    EXPECT_EQ(Play(2), "BB");
    ExpectNear(last.currentPosition, {500, 500});

    input.Move({910, 900}, 1);
    EXPECT_EQ(Play(), "M");
    // The anchor now lies where the second finger came down. Ten pixels are less than the 75.6 it
    // allows, so it does not trail yet.
    ExpectNear(last.anchorPosition, {900, 900});
}

TEST_F(Touches, TheJoystickShowsWhileAFingerSteers) {
    const Element& ring = OnScreen("JoystickEdge");
    int starts = 0;
    Hub::on<HubEvent::StartMoving>(this, [&] { ++starts; });
    input.Press({540, 960});
    // Four pixels are too few to count as steering, so no joystick appears. The 60 pixels further
    // down are enough.
    input.Move({544, 960});
    Play(2);
    EXPECT_EQ(ring.GetStyle().opacity, 0);
    EXPECT_EQ(starts, 0);

    input.Move({600, 960});
    Play(2);
    EXPECT_EQ(ring.GetStyle().opacity, 1);
    EXPECT_EQ(starts, 1);
    // Element bounds are in panel units, here a third of the pixels: the ring stays at the start
    // (540, 960), the knob goes to the finger at x = 600.
    ExpectNear(ring.Bounds().Center(), {180, 320});
    ExpectNear(OnScreen("JoystickCenter").Bounds().Center(), {200, 320});

    FocusHold menu;
    menu.Request(this, [] {});
    // The hold hides the ring although the finger stays down. Once it is released, the ring
    // returns without a new press.
    Play(3);
    EXPECT_EQ(ring.GetStyle().opacity, 0);
    menu.Release();
    Play(4);
    EXPECT_EQ(ring.GetStyle().opacity, 1);

    // No End event is heard for this release, and the ring disappears all the same.
    input.Release(onButton);
    EXPECT_EQ(Play(2), "");
    EXPECT_EQ(ring.GetStyle().opacity, 0);
}

}  // namespace
}  // namespace sh
