/*
 * Checks the order in which components live through their steps, and how references, poses and
 * signals hold up when objects are cloned, moved or destroyed. Diarists write to one journal
 * shared by all the tests, so a test empties it before the part it wants to compare. Faults are
 * expected in some tests and are taken from the world by count.
 */
#include "support/test_world.h"

namespace sh {
namespace {

std::string journal;

/// Writes each of its steps into the journal.
class Diarist : public Component {
public:
    Ref<Diarist> partner;

    void Describe(Fields& fields) override { fields.Optional("partner", partner); }

private:
    void Note(std::string_view step) { journal += fmt::format("{}.{} ", Owner().name, step); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    // Adds the partner's name only while the partner can still be reached, which shows whether it
    // outlived this step.
    void OnDestroy() override { Note(partner ? "destroy+" + partner->Owner().name : "destroy"); }
    void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
};
SH_COMPONENT(Diarist);

class Stumbler : public Component {
public:
    int steps = 0;

private:
    void OnUpdate() override {
        ++steps;
        // Using an empty Ref raises a fault. The step is counted first, so the count shows that
        // the update was entered.
        Ref<Object>()->Destroy();
    }
};
SH_COMPONENT(Stumbler);

std::string TakeJournal() {
    return std::exchange(journal, {});
}

TEST(Lifecycle, CreatesAllBeforeEnablingAndStartsOnlyOnceEnabled) {
    TakeJournal();
    TestWorld world(
        "[{name: a, Diarist: {enabled: false}}, {name: b, Diarist: }, {name: c, active: false, Diarist: }]");
    world.Step();
    // The disabled a is created and gets focus but is neither enabled nor started; the inactive c
    // is not even created.
    EXPECT_EQ(TakeJournal(), "a.create b.create b.enable b.start a.focus b.focus ");

    world.Find("c").SetActive(true);
    world.Get<Diarist>("a").SetEnabled(true);
    EXPECT_EQ(TakeJournal(), "c.create c.enable a.enable ");
    world.Step(2);
    // Starting waits for the next step and follows the order of the scene: c was enabled first,
    // yet a starts first.
    EXPECT_EQ(TakeJournal(), "a.start c.start ");
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    TestWorld world("[{name: a, children: [{name: b, Diarist: }]}, {name: later}]");
    const Ref<Diarist> child = world.Get<Diarist>();
    const Ref<Object> later = world.Find("later");
    world.Find("a").Destroy();
    later->Destroy(1);
    EXPECT_TRUE(child);
    world.Step();
    EXPECT_FALSE(child);
    // With the step before, 0.93 seconds have passed, just short of the delay of 1; the next 0.2
    // go beyond it.
    world.Play(0.9);
    EXPECT_TRUE(later);
    world.Play(0.2);
    EXPECT_EQ(later, nullptr);
}

TEST(Lifecycle, ClosingASceneRunsEveryLastStepWhileAllIsReadable) {
    TestWorld world("[{name: a, Diarist: {partner: b}}, {name: b, Diarist: {partner: a}}, {name: kept}]");
    const Ref<Object> kept = world.Find("kept");
    kept->KeepAcrossScenes();
    world.Step();
    TakeJournal();
    Scene::Load("TestScene");
    world.Step();
    // All are disabled before the first is destroyed, and a and b can each still name the other,
    // so neither is freed until both have had their last step. Only then is the new scene created.
    EXPECT_TRUE(TakeJournal().starts_with("a.disable b.disable a.destroy+b b.destroy+a a.create"));
    EXPECT_TRUE(kept);
}

TEST(Lifecycle, AFaultEndsOneStepAlone) {
    TestWorld world("[{name: a, Stumbler: }, {name: b, Stumbler: }]");
    world.Step(2);
    EXPECT_EQ(world.Get<Stumbler>("b").steps, 2);
    // Two objects fault in each of two steps, so a fault stops neither the other object nor the
    // next frame.
    EXPECT_EQ(world.TakeFaults(), 4);
}

TEST(Lifecycle, AClonePointsAtItsOwnPartsAndSharesTheRest) {
    TestWorld world(R"(
        - {name: outside, Diarist: }
        - {name: pair, Diarist: {partner: inner}, children: [{name: inner, Diarist: {partner: outside}}]})");
    const Ref<Object> copy = world.Find("pair").Clone();
    const Ref<Diarist> inner = copy->Get<Diarist>()->partner;
    // The partner lies inside the cloned tree, so it is swapped for its copy; the one outside
    // stays the same object.
    EXPECT_EQ(inner->Owner().Parent(), copy);
    EXPECT_EQ(inner->partner, &world.Get<Diarist>("outside"));
}

TEST(Pose, ReparentingKeepsTheWorldPoseAndSurvivesACollapsedParent) {
    TestWorld world(
        "[{name: item, at: [1, 2, 3]}, {name: tray, at: [5, 0, 0], turn: 90, scale: 2}, {name: gone, scale: 0}]");
    Object& item = world.Find("item");
    item.SetParent(world.Find("tray"));
    EXPECT_LT(Distance(item.Position(), {1, 2, 3}), 1e-5f);
    // The item keeps its world turn of 0 under a tray turned by 90, so its local turn is -90,
    // given as 270.
    EXPECT_NEAR(item.LocalEuler().y, 270, 1e-3);
    EXPECT_LT(Distance(world.Find("tray").Forward(), kRight), 1e-5f);

    item.SetParent({});
    // A parent of scale 0 has no inverse, so a plain conversion would leave infinite or NaN values
    // behind after detaching.
    item.SetParent(world.Find("gone"));
    item.SetParent({});
    EXPECT_EQ(item.Scale(), Vec3(1));
    EXPECT_LT(Distance(ToEuler(FromEuler({20, -30, 40})), {20, 330, 40}), 1e-3f);
}

TEST(Signal, ListenersGoWithTheirOwnerAndMayChangeDuringAnEmit) {
    TestWorld world("[{name: a}, {name: b}]");
    Object& a = world.Find("a");
    Object& b = world.Find("b");
    Signal<int> signal;
    std::string heard;
    signal.Add(&a, [&](int number) {
        heard += fmt::format("a{} ", number);
        // Removes the listener that is running, which goes on to use its captures, so the signal
        // must keep it alive until the call returns.
        signal.RemoveAll(&a);
        signal.Add(&b, [&] { heard += "new "; });
        throw Fault("stumbled");
    });
    signal.Add(&a, [&] { heard += "removed "; });
    signal.Add(&b, [&] { heard += "b "; });
    signal.Emit(1);
    signal.Emit(2);
    b.Destroy();
    world.Step();
    signal.Emit(3);
    // The first emit gives \"a1 b\": the fault does not stop b, the removed listener stays silent,
    // and the new one waits for the next emit. The second gives \"b new\", and the third finds
    // nobody, since b is gone.
    EXPECT_EQ(heard, "a1 b b new ");
    EXPECT_EQ(world.TakeFaults(), 1);
}

}  // namespace
}  // namespace sh
