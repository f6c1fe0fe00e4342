/*
 * Checks the queue that takes control from the player for a while, and the camera that goes with
 * it. The fixture writes a story: a minus when control is taken, a plus when it returns, and words
 * from the routines in between. One string thus shows both what happened and in which order.
 */
#include "engine/platform/input.h"
#include "engine/render/virtual_camera.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/focus/camera_handler.h"
#include "game/foundation/focus/focus_handler.h"
#include "game/foundation/focus/focus_hold.h"
#include "support/test_world.h"

namespace sh {
namespace {

class Focus : public testing::Test {
protected:
    Focus() {
        world.Step();
        Handler().OnControllableChanged.Add(&listener, [this](bool free) { story += free ? "+" : "-"; });
    }

    static FocusHandler& Handler() { return *FocusHandler::Instance; }

    std::function<void()> Note(std::string word) {
        return [this, word] { story += word; };
    }

    /// Lasts a second, and notes its end.
    FocusRoutine Shot(std::string word) {
        return [this, word] { return Util::Schedule(1, Note(word)); };
    }

    TestWorld world{"[{prefab: SceneBasics}, {name: A, VirtualCamera: {}}, {name: B, VirtualCamera: {}}]"};
    Tracked listener;
    std::string story;
};

TEST_F(Focus, RequestsRunBackToBackAndDelayableOnesWaitForTheTrailingDelay) {
    // Shot a runs from 0 to 1 and b directly after it, from 1 to 2, without regard to the delay.
    // The three seconds count from the end of a, so c has to wait until 4 and ends at 5.
    // Interstitials stay blocked while c is waiting, even though the player has control.
    Handler().RequestFocus(Shot("a"), 3);
    Handler().RequestFocus(Shot("b"));
    world.Play(1.5);
    Handler().RequestDelayableFocus(Shot("c"));
    world.Play(2);
    EXPECT_EQ(story, "-a-b+");
    EXPECT_TRUE(Handler().ShouldBlockInterstitials());
    world.Play(2);
    EXPECT_EQ(story, "-a-b+-c+");
    EXPECT_FALSE(Handler().ShouldBlockInterstitials());
}

// Four ways to get stuck: a hold released before its turn, one that releases itself while opening,
// a routine that throws, and a hold whose owner disappears. A second request on a hold that is
// already queued adds nothing.
TEST_F(Focus, NoHoldCanBlockTheQueueForEver) {
    FocusHold withdrawn;
    FocusHold selfClosing;
    auto orphaned = std::make_unique<FocusHold>();
    withdrawn.Request(&listener, Note("withdrawn"));
    selfClosing.Request(&listener, [&] { selfClosing.Release(); });
    Handler().RequestFocus([] { return Util::Schedule(0, [] { throw Fault("broken"); }); });
    orphaned->Request(&listener, Note("open"));
    orphaned->Request(&listener, Note("again"));
    withdrawn.Release();
    world.Play(1);
    EXPECT_EQ(story, "---open");
    EXPECT_EQ(world.TakeFaults(), 1);

    // Destroying the hold releases it, and control returns in the next frame.
    orphaned.reset();
    world.Step();
    EXPECT_TRUE(Handler().IsDefaultFocus());
}

TEST_F(Focus, OnlyATapThatBeginsAndEndsDuringAFocusSkips) {
    const Vec2 point{270, 400};
    Hub::on<HubEvent::SkipClicked>(&listener, Note("skip"));
    world.Tap(point);
    // This press begins before the focus, so letting go during the focus does not count as a skip.
    Use<Input>().Press(point);
    world.Step();
    Handler().RequestFocus(Shot("a"));
    world.Step();
    Use<Input>().Release(point);
    world.Step();
    EXPECT_EQ(story, "-");
    world.Tap(point);
    EXPECT_EQ(story, "-skip");
}

TEST_F(Focus, TheCameraComesBackToWhicheverPlayingAngleIsCurrent) {
    const auto live = [&] {
        world.Step();
        return world.Get<CameraBrain>().LiveCamera()->Owner().name;
    };
    // Focus cameras replace each other and do not pile up: one exit after A and B leads straight
    // back to the playing camera. An angle switched meanwhile does not disturb B and shows once
    // the focus ends. Entering with null works like an exit.
    Hub::emit<HubEvent::EnterFocusCamera>(world.Get<VirtualCamera>("A"));
    Hub::emit<HubEvent::EnterFocusCamera>(world.Get<VirtualCamera>("B"));
    CameraHandler::Instance->SwitchCameraAngle();
    EXPECT_EQ(live(), "B");
    Hub::emit<HubEvent::ExitFocusCamera>();
    EXPECT_EQ(live(), "CloseCamera");

    Hub::emit<HubEvent::EnterFocusCamera>(world.Get<VirtualCamera>("A"));
    EXPECT_EQ(live(), "A");
    Hub::emit<HubEvent::EnterFocusCamera>(nullptr);
    EXPECT_EQ(live(), "CloseCamera");
}

}  // namespace
}  // namespace sh
