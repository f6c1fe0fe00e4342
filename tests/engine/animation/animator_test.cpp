/*
 * Checks the Animator on a doll with one joint, whose states loop, blend, wait for a trigger or
 * follow a float. The fixture builds the world from text; tests ask for states, step the world and
 * read the arm's height as drawn. The numbers rest on 30 steps a second and on track values being
 * added to the arm's own height of 1.
 */
#include "engine/animation/animator.h"

#include "support/test_world.h"

namespace sh {
namespace {

class Animating : public testing::Test {
protected:
    float DrawnArmHeight() {
        // The pose holds only while this object lives, so the height is read before it goes.
        const PosedForDrawing posed;
        return world.Find("Arm").Position().y;
    }

    TestWorld world{R"(
animations:
  doll:
    states:
      Idle: {}
      Wave: {length: 2, speedFrom: Pace, blend: 0, tracks: {Arm.y: [0, 1]}}
      Point: {blend: 1, tracks: {Arm.y: 4}}
      Hop: {next: Idle, from: [Idle], trigger: Go, events: {0: Off, 1: Down}, tracks: {Root.z: [0, 3]}}
      Stretch: {next: Idle, when: {parameter: Whim, above: 0.1, upTo: 0.5}}
objects:
  - {name: Doll, Animator: doll, children: [{name: Arm, at: [0, 1, 0]}]}
)"};
    Animator& animator = world.Get<Animator>();
};

TEST_F(Animating, JointsArePosedOnlyWhileDrawing) {
    animator.Play("Wave");
    animator.SetFloat("Pace", 0.5f);
    world.Step(60);
    const std::uint64_t undrawn = world.GetEngine().StateHash();
    // 60 steps are 2 seconds, at half pace 1 second of Wave: the second of its two keys, so 1 + 1.
    // After 60 more the loop is back at its first key, and the height at 1.
    EXPECT_NEAR(DrawnArmHeight(), 2, 1e-3f);
    EXPECT_EQ(world.Find("Arm").Position().y, 1);
    EXPECT_EQ(world.GetEngine().StateHash(), undrawn);
    world.Step(60);
    EXPECT_NEAR(DrawnArmHeight(), 1, 1e-3f);
}

TEST_F(Animating, BlendsOnceHoweverOftenAStateIsAskedFor) {
    world.Step();
    for (int frame = 0; frame < 15; ++frame) {
        animator.Play("Point");
        world.Step();
    }
    // 15 of the blend's 30 frames give half of 4, on top of 1. A blend begun anew by each Play
    // would stay lower.
    EXPECT_NEAR(DrawnArmHeight(), 3, 1e-3f);
}

TEST_F(Animating, ATriggerWaitsForItsStateThenPlaysOnceWithEventsAndRootMotion) {
    std::string events;
    animator.onEvent.Add(&animator, [&](std::string_view event) { events += event; });
    animator.applyRootMotion = true;
    animator.Play("Wave");
    animator.SetTrigger("Go");
    world.Play(1);
    EXPECT_EQ(animator.CurrentState(), "Wave");
    animator.Play("Idle");
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "Hop");
    world.Play(3);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(events, "OffDown");
    EXPECT_NEAR(animator.Position().z, 3, 1e-3f);
}

TEST_F(Animating, AFloatEntersAStateOnlyWithinItsRangeAndAnUnknownStateIsAFault) {
    // The lower bound is exclusive and the upper one inclusive. 0.5 comes last because it leaves
    // Idle.
    for (const auto& [whim, state] : {std::pair{0.1f, "Idle"}, {0.6f, "Idle"}, {0.5f, "Stretch"}}) {
        animator.SetFloat("Whim", whim);
        world.Step();
        EXPECT_EQ(animator.CurrentState(), state);
    }
    animator.Play("Moonwalk");
    EXPECT_EQ(world.TakeFaults(), 1);
}

}  // namespace
}  // namespace sh
