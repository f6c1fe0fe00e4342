/*
 * Builds small screens from YAML text and checks their layout, styles, templates, input and
 * clipping. Most tests make a world from one scene string, look elements up by name, then change
 * them or send a finger to them. Panel::ToScreen turns panel units into the units that the input
 * takes. Style and layout can be read straight after a change, while input shows its effect once
 * the world has stepped.
 */
#include "engine/content/content_files.h"
#include "engine/ui/font.h"
#include "engine/ui/paint/canvas.h"
#include "engine/ui/ui_document.h"
#include "support/screen_helpers.h"

namespace sh {
namespace {

/// A scene that shows one screen, made of the elements of a flow list, with further `definitions` beside it.
std::string SceneOf(const std::string& elements, const std::string& definitions = "") {
    // With no definitions the outer mapping ends in a comma, which YAML allows.
    return "objects: [{UiDocument: Test}]\nscreens: {Test: {.screen: " + elements + "}, " + definitions + "}";
}

// Gives x, y, width and height, rounded so that float noise cannot spoil an exact comparison.
Vec4 PlaceOf(std::string_view name) {
    const Rect bounds = OnScreen(name).Bounds();
    return glm::round(Vec4(bounds.position, bounds.size));
}

// The panel is 360 by 640 units, and elements stack downwards unless a style says otherwise. In
// the first case the margins run top, right, bottom, left: x is 4, y is 10 + 1 and the width 360 -
// 2 - 4 = 354. In the third, 320 units are left inside the padding; the fixed box and two gaps
// take 70, and A gets three fifths of the other 250, which is 150.
TEST(Layout, PlacesAnElementAsItsStyleSays) {
    // In the last case the parent turns and grows about its centre, which the translation moves to
    // (110, 100). The middle of A lies (-45, -15) from there, doubled (-90, -30), and turned by 90
    // degrees (30, -90). That puts it at (140, 10), so a square of 20 starts at (130, 0).
    const std::vector<std::pair<std::string, Vec4>> cases{
        {"[Box: {height: 10}, Box#A: {height: 20, margin: [1, 2, 3, 4]}]", {4, 11, 354, 20}},
        {"{justify: center, align: end, children: [Box#A: {size: 40}]}", {320, 300, 40, 40}},
        {"{direction: row, gap: 10, padding: 20, children: [Box: {width: 50}, Box#A: {grow: 3}, Box: {grow: 2}]}",
         {80, 20, 150, 600}},
        {"{direction: row, justify: between, children: [Box: {width: 60}, Box#A: {size: [25%, 50%]}]}",
         {270, 0, 90, 320}},
        {"{direction: row, wrap: true, gap: 4, children: [Box: {size: [200, 30]}, Box#A: {size: [200, 9]}]}",
         {0, 34, 200, 9}},
        {"[Box: {height: 50, display: false}, Box: {height: 5, visible: false}, Box#A: {height: 1}]", {0, 5, 360, 1}},
        {"[Box#A: {alignSelf: start, padding: 5, lip: 3, children: [Box: {size: 10}, Box: {size: 20}]}]",
         {0, 0, 30, 43}},
        {"[Box#A: {right: 10, bottom: 20, size: 30}]", {320, 590, 30, 30}},
        {"[Box#A: {inset: 10, height: 20}]", {10, 310, 340, 20}},
        {"[Box#A: {grow: 1, maxHeight: 99, maxWidth: 50%}]", {0, 0, 180, 99}},
        {"[Box: {size: [100, 40], scale: 2, translate: [60, 80], rotate: 90, children: [Box#A: {size: 10}]}]",
         {130, 0, 20, 20}},
    };
    for (const auto& [elements, expected] : cases) {
        const TestWorld world(SceneOf(elements));
        EXPECT_EQ(PlaceOf("A"), expected) << elements;
    }
}

TEST(Layout, FollowsTextThatWrapsOrHasToShrink) {
    const TestWorld world(SceneOf(R"([Label#Story: {wrap: true, width: 130, fontSize: 20, text: Soup},
        Box: {direction: row, width: 80, children: [Box: {width: 30}, Label#Price: "1"]}])"));
    EXPECT_FLOAT_EQ(OnScreen("Story").Layout().size.y, 20 * Font::kLineHeight);
    OnScreen<Label>("Story").SetText("Soup <b>of</b> the <color=#FF0000>evening</color>");
    EXPECT_FLOAT_EQ(OnScreen("Story").Layout().size.y, 2 * 20 * Font::kLineHeight);

    // The row is 80 wide and its first box takes 30, so the label has to shrink to 50 to end at
    // the row's edge.
    OnScreen<Label>("Price").SetText("999.9M 999.9M");
    EXPECT_FLOAT_EQ(OnScreen("Price").Layout().End().x, 80);
}

TEST(Styles, ResolveByStrengthAndFollowClassChanges) {
    const TestWorld world(
        SceneOf("[Box#Row: {fontSize: 9, children: [Box#A.wide.tall, Box#B.tall: {gap: 7}]}]",
                ".tall: {gap: 1}, .wide: {gap: 2, grow: 2}, .off .wide: {gap: 3}, .off .tall: {lip: 4}"));
    // Both classes of A set the gap, and `.tall` wins although its rule is written first. `.wide`
    // still gives the grow that `.tall` leaves open, and the font size comes down from the row.
    EXPECT_EQ(OnScreen("A").GetStyle().gap, 1);
    EXPECT_EQ(OnScreen("A").GetStyle().grow, 2);
    EXPECT_EQ(OnScreen("A").GetStyle().fontSize, 9);

    OnScreen("Row").AddClass("off");
    OnScreen("Row").Set(&Style::fontSize, 11);
    // A rule with two classes beats one with a single class, and B's own gap of 7 beats both.
    EXPECT_EQ(OnScreen("A").GetStyle().gap, 3);
    EXPECT_EQ(OnScreen("B").GetStyle().gap, 7);
    EXPECT_EQ(OnScreen("B").GetStyle().lip, 4);
    EXPECT_EQ(OnScreen("B").GetStyle().fontSize, 11);
}

TEST(Templates, NestWithParametersAndSlots) {
    const TestWorld world(
        SceneOf("[Outer#Menu: {title: Tea, width: 50, children: [Label#Extra: More]}, Inner#Plain]", R"(
        Inner: {params: {text: Hello, badge: ~}, Box: [Label#Head: "${text}!", Box#Badge: {if: $badge}, Box#Body: {slot: true}]},
        Outer: {params: {title: ~}, Inner: {text: $title, badge: true, slot: true}})"));
    // The title passes through Outer into Inner's text. Width is no parameter, so it styles the
    // element that the template makes. Extra travels through the slot of Outer into that of Inner,
    // which is Body. Plain leaves `badge` null, so its `if` drops the element.
    EXPECT_EQ(OnScreen("Menu").Require<Label>("Head")->Text(), "Tea!");
    EXPECT_EQ(OnScreen("Menu").Layout().size.x, 50);
    EXPECT_EQ(OnScreen("Extra").Parent()->name, "Body");
    EXPECT_TRUE(OnScreen("Menu").Find("Badge"));
    EXPECT_EQ(OnScreen("Plain").Require<Label>("Head")->Text(), "Hello!");
    EXPECT_FALSE(OnScreen("Plain").Find("Badge"));
}

TEST(Templates, ReportMistakesWithTheirLine) {
    // Holds the template that the last case names. No object shows it.
    const TestWorld world("objects: []\nscreens: {Loop: {Box: [Loop]}}");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Box:\n - Lable: Hi", "bad.yaml:2: no element type or template is named Lable"},
        {"Box:\n image: nothing", "bad.yaml:2: no icon is named nothing"},
        {"Box:\n padding: [1, 2, 3]", "bad.yaml:2: expected one, two or four values"},
        {"Box:\n txet: Hi", "txet"},
        {"Box.crad: []", "no style rule names .crad"},
        {"Loop: ~", "the template contains itself"},
    };
    for (const auto& [yaml, message] : cases) {
        Problems problems;
        Reader reader(Reader::Format::Content, problems);
        ScreenAsset screen;
        screen.Load(ParseYaml(yaml, "bad.yaml", problems), reader);
        screen.Check(problems);
        // Loading and checking add to the same list, so a mistake reported by both would count
        // twice. The assertion also guards the call to front() below.
        ASSERT_EQ(problems.All().size(), 1U) << yaml;
        EXPECT_NE(problems.All().front().find(message), std::string::npos) << problems.All().front();
    }
}

/// Notes the names of the buttons that are clicked.
struct Clicks : Tracked {
    Clicks() {
        // Hears only the buttons that exist now, so it must be made after the world and its
        // screen.
        for (const Ref<Button>& button : Use<Panel>().Root().FindAll<Button>()) {
            button->clicked.Add(this, [this, name = button->name] { names += name; });
        }
    }
    // Empties the names as it gives them, so each check sees only the clicks since the last one.
    std::string Take() { return std::exchange(names, ""); }

    std::string names;
};

TEST(Panel, GivesAClickToTheTopmostButtonOnly) {
    TestWorld world(R"(
objects: [{name: Front, UiDocument: {screen: Cover, layer: Notice}}, {UiDocument: Buttons}]
screens:
  Cover: {Box#Cover: {inset: 0, background: "#00000080"}}
  Buttons: {Button#Outer: {size: 200, children: [Button#Inner: {size: 50, children: [Box: {size: 50, background: "#FF0000"}]}]}}
)");
    Clicks clicks;
    // The cover is no button, yet it takes the tap because it lies on the layer above.
    TapOn(world, OnScreen("Inner"));
    EXPECT_EQ(clicks.Take(), "");

    world.Find("Front").SetActive(false);
    TapOn(world, OnScreen("Inner"));
    EXPECT_EQ(clicks.Take(), "Inner");

    const Rect inner = OnScreen("Inner").Bounds();
    const Vec2 innerEdge{inner.position.x + inner.size.x, inner.Center().y};
    Use<Input>().Press(Panel::ToScreen(innerEdge + Vec2(3, 0)));
    Use<Input>().Release(Panel::ToScreen(innerEdge - Vec2(3, 0)));
    world.Step();
    EXPECT_EQ(clicks.Take(), "") << "the finger came up on another button";

    OnScreen("Outer").SetEnabled(false);
    TapOn(world, OnScreen("Inner"));
    EXPECT_EQ(clicks.Take(), "");

    OnScreen("Outer").SetEnabled(true);
    OnScreen("Inner").SetVisible(false);
    // The button goes away in the middle of its own click. Time stands still as well, which must
    // not hold back the click.
    OnScreen<Button>("Outer").clicked.Add(&clicks, [] { OnScreen("Outer").Remove(); });
    Time::SetScale(0);
    TapOn(world, OnScreen("Inner"));
    EXPECT_EQ(clicks.Take(), "Outer");
}

TEST(Panel, TakesAFingerThatTravelsForADragAndNotATap) {
    TestWorld world(SceneOf("[Button#Big: {left: 80, top: 200, size: [200, 80]}]"));
    Button& big = OnScreen<Button>("Big");
    Clicks clicks;
    // The button reaches 100 units to each side of this point and 40 up and down. A path such as
    // (-40, 0) stays on it, so it is the distance that spoils the tap.
    const Vec2 down = big.Bounds().Center();
    // Each finger goes down in the middle of the button, passes through these points and comes up at the last.
    const struct {
        std::vector<Vec2> path;
        bool clicks;
    } presses[] = {
        {{{1, 0}, {0, 1}, {-1, 1}}, true},  // a trembling tap
        {{{0, 0.9f * Panel::kTapSlop}}, true},
        {{{1.1f * Panel::kTapSlop, 0}}, false},
        {{{-40, 0}}, false},
        {{{0, 30}, {0, 0}}, false},  // out and back: still a drag
        {{{6, 6}, {12, 12}, {2, 1}}, false},
    };
    for (const auto& press : presses) {
        Use<Input>().Press(Panel::ToScreen(down));
        world.Step();
        EXPECT_TRUE(big.IsPressed());
        for (const Vec2& step : press.path) {
            Use<Input>().Move(Panel::ToScreen(down + step));
            world.Step();
        }
        EXPECT_EQ(big.IsPressed(), press.clicks) << "the lip shows what the finger will do: " << press.path.back().x;
        Use<Input>().Release(Panel::ToScreen(down + press.path.back()));
        world.Step();
        EXPECT_EQ(clicks.Take(), press.clicks ? "Big" : "")
            << press.path.size() << " steps to " << press.path.back().x << ", " << press.path.back().y;
    }

    Use<Input>().Press(Panel::ToScreen(down));
    Use<Input>().Release(Panel::ToScreen(down + Vec2(0, 20)));
    world.Step();
    EXPECT_EQ(clicks.Take(), "") << "a finger that came up far from where it went down, with no move heard between";
}

TEST(Panel, TakesATapInTheBarsBesideItAsATapOnWhatFillsIt) {
    TestWorld world(SceneOf("[Button#Anywhere: {inset: 0}, Button#Edge: {left: 0, top: 0, size: 40}]"));
    Clicks clicks;
    // One point beyond each side of the panel. The nearest panel point to (-30, 20) is (0, 20),
    // which lies on Edge, but the tap must still go to the button that fills the panel.
    const Vec2 besides[] = {{-30, 20}, {400, 20}, {20, -10}, {20, 700}};
    for (const Vec2& point : besides) {
        world.Tap(Panel::ToScreen(point));
        EXPECT_EQ(clicks.Take(), "Anywhere") << point.x << ", " << point.y;
    }

    OnScreen("Anywhere").SetVisible(false);
    for (const Vec2& point : besides) world.Tap(Panel::ToScreen(point));
    EXPECT_EQ(clicks.Take(), "") << "the bars are nearest to the edge button, but not on it";
}

TEST(ScrollView, ScrollsInPlaceOfClickingAndSpringsBack) {
    TestWorld world(
        SceneOf("[ScrollView#List: {height: 200, children: [Button#A: {height: 150}, Button#B: {height: 150}]}]"));
    ScrollView& list = OnScreen<ScrollView>("List");
    Clicks clicks;
    world.Tap(Panel::ToScreen({50, 250}));
    EXPECT_EQ(clicks.Take(), "") << "that part of B is clipped";

    Use<Input>().Press(Panel::ToScreen({50, 190}));
    // The content is 300 high in a view of 200, so the offset rests between 0 and 100. The finger
    // travels 180, which pulls the list past its end until it is let go.
    for (float y = 170; y > 0; y -= 20) {
        Use<Input>().Move(Panel::ToScreen({50, y}));
        world.Step();
    }
    EXPECT_GT(list.Offset(), 100);
    Use<Input>().Release(Panel::ToScreen({50, 10}));
    world.Play(1);
    EXPECT_EQ(list.Offset(), 100);
    EXPECT_EQ(clicks.Take(), "");

    list.ScrollTo(OnScreen("A"));
    world.Play(1);
    EXPECT_EQ(list.Offset(), 0);
}

TEST(Canvas, KeepsClippedShapesInsideTheClip) {
    const Rect window{{10, 10}, {20, 20}};
    const auto farthest = [](const Canvas& canvas) {
        float reach = 0;
        for (const Canvas::Vertex& vertex : canvas.Vertices()) {
            reach = std::max(reach, glm::distance(Vec2(vertex.position), Vec2(20)));
        }
        return reach;
    };
    Canvas canvas;
    {
        const Canvas::Scope scope(canvas);
        // The radii are far larger than half the side, so the clip becomes a circle of radius 10
        // about (20, 20). A square clip would let corners reach about 14.
        canvas.Clip({window, Vec4(99)});
        canvas.DrawShape({window.Grown(50)}, kInk, kInk);
        canvas.DrawText(TextBlock("Overflowing"), window, {.size = 30});
        EXPECT_NEAR(farthest(canvas), 10, 0.01);
    }
    // The scope has ended and its clip with it. The shape now runs from -40 to 80, with corners
    // about 85 from the centre.
    canvas.DrawShape({window.Grown(50)}, kInk, kInk);
    EXPECT_GT(farthest(canvas), 60);
}

}  // namespace
}  // namespace sh
