/*
 * Starts tweens on two plain objects, lets the world play, then reads poses, counters and handles.
 * A step lasts a thirtieth of a second, so 15 steps reach the middle of a one-second tween. The
 * expected numbers rest on that: a check made a few steps earlier or later would meet another
 * pose.
 */
#include "engine/tween/tween.h"

#include "support/test_world.h"

namespace sh {
namespace {

class Tweening : public testing::Test {
protected:
    // Members are initialised in order, and the two references below look up their objects in this
    // world.
    TestWorld world{"[{name: Box}, {name: Other}]"};
    Ref<Object> box = world.Find("Box");
    Ref<Object> other = world.Find("Other");
};

TEST(Ease, EveryEaseRunsWithoutAJumpFromZeroToOne) {
    // Ends at the first number without a name, so eases must be numbered from 0 without a gap to
    // be covered.
    for (int number = 0; !EnumName(static_cast<Ease>(number)).empty(); ++number) {
        const auto ease = static_cast<Ease>(number);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_NEAR(Eased(ease, i / 1000.0f), Eased(ease, (i + 1) / 1000.0f), 0.05f) << EnumName(ease) << i;
        }
    }
}

TEST_F(Tweening, NewestWinsAndGoesOnWhileInactive) {
    MoveTo(box, {10, 0, 0}, 1);
    // Both moves set the whole position. If the first still ran, x would not end at exactly 0.
    MoveTo(box, {0, 0, 4}, 1).WithEase(Ease::Linear);
    box->SetActive(false);
    world.Step(15);
    EXPECT_NEAR(box->Position().z, 2, 1e-4f);
    world.Step(15);
    EXPECT_EQ(box->Position(), Vec3(0, 0, 4));
}

TEST_F(Tweening, LargeWholeNumbersEndExactlyAndOnlyUnscaledOnesOutlastAFreeze) {
    // 2^53 + 1, which a double cannot hold: a value that went through one would end at ...992.
    constexpr std::int64_t kFortune = 9'007'199'254'740'993;
    std::int64_t shown = 0;
    TweenValue(box, 1, kFortune, 0.5f, [&](std::int64_t value) { shown = value; }).Unscaled();
    const Tween frozen = ScaleTo(box, 2, 0.5f);
    Time::SetScale(0);
    world.Play(1);
    EXPECT_EQ(shown, kFortune);
    EXPECT_TRUE(frozen.IsActive());
}

TEST_F(Tweening, LoopsReturnOrBuildOnTheLast) {
    ScaleTo(box, 3, 0.2f).Loop(2, LoopType::Yoyo).After(0.1f);
    SpinBy(other, kUp, 360, 2).WithEase(Ease::Linear).Loop(kForever, LoopType::Incremental);
    // Nine steps are 0.3 s: the delay of 0.1 s and one leg of 0.2 s. At 75 steps, or 2.5 s, the
    // spin has turned 450 degrees, which reads as 90.
    world.Step(9);
    EXPECT_NEAR(box->LocalScale().x, 3, 1e-3f);
    world.Step(66);
    EXPECT_EQ(box->LocalScale(), Vec3(1));
    EXPECT_NEAR(other->Euler().y, 90, 0.1f);
}

TEST_F(Tweening, SequenceLegsStartWhereTheLastEndedAndLoopFromTheirFirstStart) {
    int calls = 0;
    const auto leg = [&](Vec3 to) { return MoveTo(box, to, 1).WithEase(Ease::Linear); };
    Sequence(box)
        .Append(leg({0, 2, 0}))
        .Append(Sequence(box).Pause(1).Append(leg({4, 2, 0})).Join(ScaleTo(other, 3, 1)))
        .Call(box, [&] { ++calls; })
        .Loop(kForever);
    // A pass takes 3 s, or 90 steps: a leg, a pause and a leg. The second pass must begin at the
    // origin again; from (4, 2, 0) it would be at (2, 2, 0) after 15 steps.
    for (const int loopsDone : {0, 1}) {
        world.Step(15);
        EXPECT_NEAR(Distance(box->Position(), {0, 1, 0}), 0, 1e-3f);
        world.Step(60);
        EXPECT_NEAR(Distance(box->Position(), {2, 2, 0}), 0, 1e-3f);
        EXPECT_NEAR(other->LocalScale().x, 2, 1e-3f);
        EXPECT_EQ(calls, loopsDone);
        world.Step(15);
    }
}

TEST_F(Tweening, EndCallbacksFireOnceHoweverItEnds) {
    const struct {
        const char* how;
        std::function<void(Ref<Object>)> end;
        int completions;
    } cases[] = {
        {"by time", [](Ref<Object>) {}, 1},
        {"completed", [](Ref<Object> target) { CompleteTweens(target); }, 1},
        {"killed", [](Ref<Object> target) { KillTweens(target); }, 0},
        {"destroyed", [](Ref<Object> target) { target->Destroy(); }, 0},
    };
    for (const auto& each : cases) {
        const Ref<Object> target = Object::Create("Target");
        int completions = 0;
        int kills = 0;
        const Tween tween = Sequence(target).Append(MoveTo(target, {1, 0, 0}, 0.5f));
        // The box listens, so the callbacks can still run once the target is destroyed. Completing
        // again from within the callback must not call it twice.
        tween.OnKill(box, [&] { ++kills; }).OnComplete(box, [&] {
            ++completions;
            CompleteTweens(target);
            EXPECT_EQ(target->Position().x, 1);
        });
        world.Step(2);
        each.end(target);
        world.Play(1);
        tween.Complete();
        EXPECT_EQ(completions, each.completions) << each.how;
        EXPECT_EQ(kills, 1) << each.how;
    }
}

TEST_F(Tweening, ADeadListenerIsSkippedAndAFaultEndsOnlyItsOwnTween) {
    const Ref<Object> gone = other;
    MoveTo(box, {1, 0, 0}, 0.5f).OnComplete(other, [] { ADD_FAILURE(); });
    // The setter touches a destroyed object. A tween that outlived its fault would raise another
    // at each frame.
    TweenValue(box, 0, 1.0f, 0.5f, [gone](float y) { gone->SetPosition({0, y, 0}); });
    other->Destroy();
    world.Play(1);
    EXPECT_EQ(world.TakeFaults(), 1);
    EXPECT_EQ(box->Position().x, 1);
}

TEST_F(Tweening, ClosingTheSceneDropsTweensWithoutCallbacks) {
    // The listener survives the change of scene, so a dead listener cannot be what keeps the
    // callback silent.
    other->KeepAcrossScenes();
    const Tween tween = MoveTo(box, {1, 0, 0}, 1).OnKill(other, [] { ADD_FAILURE(); });
    world.GetEngine().OpenScene(std::string(Scene::Name()));
    world.Step();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweening, PunchesAndShakesLeaveThePoseAsItWas) {
    PunchScale(box, Vec3(0.25f), 0.2f, {.elasticity = 0.2f});
    ShakePosition(box, 1, 0.5f, {.fadeOut = false});
    world.Step(3);
    EXPECT_NEAR(box->LocalScale().x, 1.25f, 1e-3f);
    EXPECT_NE(box->Position(), Vec3(0));
    world.Play(1);
    EXPECT_EQ(box->LocalScale(), Vec3(1));
    EXPECT_EQ(box->Position(), Vec3(0));
}

}  // namespace
}  // namespace sh
