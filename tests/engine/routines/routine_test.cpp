/*
 * Runs coroutines on a component and checks the frames in which they go on. Runner offers routines
 * that wait, nest, fail or run an action, and each notes the frame number when it gets past a
 * wait. The tests compare those numbers, counting 30 frames to a second.
 */
#include "support/test_world.h"

namespace sh {
namespace {

class Runner : public Component {
public:
    std::vector<std::int64_t> marks;

    Task<int> Child() {
        co_await Seconds(0.1);
        Mark();
        co_return 7;
    }

    Routine Parent() {
        Mark();
        if (co_await Child() == 7) Mark();
        co_await EndOfFrame();
        Mark();
        co_await Run(Tick(NextFrame, 1));
        Mark();
    }

    // Takes a function rather than a wait, so each round gets a new one. It is passed by value
    // because the coroutine outlives the call, and a reference to a temporary would dangle after
    // the first wait.
    Routine Tick(std::function<Wait()> wait, int times = 1000) {
        for (int i = 0; i < times; ++i) {
            co_await wait();
            Mark();
        }
    }

    Routine Do(std::function<void()> action) {
        co_await NextFrame();
        action();
    }

    // The mark comes a frame after the action, so it appears only if the routine survived what the
    // action did.
    Routine DoThenMark(std::function<void()> action) {
        co_await Do(action);
        co_await NextFrame();
        Mark();
    }

private:
    void Mark() { marks.push_back(Time::Frame()); }
};
SH_COMPONENT(Runner);

using Frames = std::vector<std::int64_t>;

TEST(Routine, AParentGoesOnInTheFrameItsChildEnds) {
    TestWorld world("[{Runner: }]");
    auto& runner = world.Get<Runner>();
    runner.Run(runner.Parent());
    world.Step(6);
    // Parent starts at once, in frame 0. Child's 0.1 seconds end in frame 3, where both mark, and
    // the end of that frame adds a third mark. Tick marks in 4, but a parent waiting for a routine
    // started with Run goes on one frame later, in 5.
    EXPECT_EQ(runner.marks, (Frames{0, 3, 3, 3, 4, 5}));
}

TEST(Routine, CanBeEndedFromInside) {
    const std::function<void(Runner&)> endings[] = {
        [](Runner& runner) { runner.StopAllRoutines(); },
        [](Runner& runner) { runner.StopRoutines("job"); },
        [](Runner& runner) { runner.Owner().SetActive(false); },
        [](Runner& runner) { runner.Owner().Destroy(); },
        [](Runner& runner) { runner.Remove(); },
    };
    for (const auto& end : endings) {
        TestWorld world("[{Runner: }]");
        // Some endings destroy the runner, so it is held by a Ref that can be tested afterwards.
        const Ref<Runner> runner = world.Get<Runner>();
        const RoutineHandle handle = runner->Run(runner->DoThenMark([&] { end(*runner); }), "job");
        world.Step();
        EXPECT_FALSE(handle.IsRunning());
        world.Step(2);
        EXPECT_TRUE(!runner || runner->marks.empty());
    }
}

TEST(Routine, AFaultInAChildEndsItsParentAndNoOther) {
    TestWorld world("[{Runner: }]");
    auto& runner = world.Get<Runner>();
    runner.Run(runner.DoThenMark([] { throw Fault("stumbled"); }));
    runner.Run(runner.Tick(NextFrame));
    world.Step(3);
    // A parent that survived its child's fault would add a second 2.
    EXPECT_EQ(runner.marks, (Frames{1, 2, 3}));
    EXPECT_EQ(world.TakeFaults(), 1);
}

TEST(Routine, OnlyGameTimeStandsStillAtScaleZero) {
    TestWorld world("[{name: game, Runner: }, {name: real, Runner: {enabled: false}}]");
    auto& game = world.Get<Runner>("game");
    // This runner is disabled, yet its routines must go on.
    auto& real = world.Get<Runner>("real");
    game.Run(game.Tick([] { return Seconds(0.5); }));
    real.Run(real.Tick([] { return RealSeconds(0.5); }));
    Time::SetScale(0);
    world.Play(1);
    Time::SetScale(1);
    world.Play(0.5);
    // Frames 1 to 30 pass at scale 0 and do not count towards the wait; 15 more at full scale end
    // it in frame 45.
    EXPECT_EQ(game.marks, Frames{45});
    EXPECT_EQ(real.marks, (Frames{15, 30, 45}));
}

}  // namespace
}  // namespace sh
