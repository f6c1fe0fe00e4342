/*
 * Draws small scenes offscreen and compares single pixels of a screenshot with expected colours. A
 * Picture owns the window, world and renderer, takes its first shot on construction, and turns
 * world points into pixels through the main camera. After changing the world a test must call Take
 * again, because the bitmap is a copy of the last shot.
 */
#include "engine/render/renderer.h"

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/model.h"
#include "support/test_world.h"

namespace sh {
namespace {

// Ends inside the list of objects, and each test's text is appended to it, so added entries must
// keep the two-space indent.
constexpr const char* kContent = R"(
models:
  test_floor: ["quad 40,40 C0C0C0"]
  test_block: {tints: [FF0000], parts: ["box 2 tint1"]}
  test_gauge: ["quad 4,2 0000FF fill x at 0,.02,0"]
screens:
  TestView: {Box: {view: Test, grow: 1}}
  TestIcon: {Box: {image: "model:test_block", left: 0, top: 0, width: 100, height: 100}}
objects:
  - {name: Camera, Camera: {}, CameraBrain: {}}
  - {VirtualCamera: {follow: ., pitch: 90}}
  - {Model: test_floor}
)";

const Color kFloor = Color::Hex(0xC0C0C0);
const Color kRed = Color::Hex(0xFF0000);
const Color kGreen = Color::Hex(0x00FF00);
const Color kBlue = Color::Hex(0x0000FF);

/// A floor seen from straight above, with `objects` on it.
class Picture {
public:
    explicit Picture(const std::string& objects) : world(kContent + objects) { Take(); }

    void Take() {
        // Draws within the engine's step, so the shot shows the world as that step leaves it.
        world.GetEngine().Step(TestWorld::kStep, [&] { renderer.Draw(); });
        bitmap = renderer.Screenshot();
    }

    Color AtPixel(glm::ivec2 pixel) const {
        const Vec4 color = Vec4(bitmap.At(pixel)) / 255.0f;
        return {color.r, color.g, color.b};
    }

    // World points go up the screen while bitmap rows go down, hence the flipped y. The height of
    // the point matters too: away from the middle, the top of a block appears at another pixel
    // than the floor below it.
    Color At(Vec3 point) const {
        const Vec3 onScreen = Camera::Main()->WorldToScreen(point);
        return AtPixel({onScreen.x, static_cast<float>(bitmap.size.y) - onScreen.y});
    }

    // Members are built in this order and destroyed in reverse. The renderer is given the window,
    // so the window has to come before it and outlive it.
    Window window{Window::Kind::Offscreen};
    TestWorld world;
    Renderer renderer{window};
    Bitmap bitmap;
};

// Measures all channels together; with a single channel off, 0.06 allows about 15 steps of 255.
testing::AssertionResult Near(Color seen, Color wanted, float tolerance = 0.06f) {
    if (glm::distance(ToVec4(seen), ToVec4(wanted)) < tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "saw " << seen.r << ", " << seen.g << ", " << seen.b;
}

TEST(Renderer, CopiesOfAModelKeepTheirOwnColoursAndShadows) {
    const Picture picture(R"(
  - {Model: test_block, at: [-3, 0, 8]}
  - {Model: {model: test_block, tints: ["#00FF00"], castsShadow: false}, at: [-3, 0, 4]}
  - {Model: {model: test_block, color: "#FFFFFF80"}, at: [-3, 0, 0]}
  - {Model: test_block, scale: [-1, 1, 1], at: [-3, 0, -4]}
  - {Model: {model: test_block, enabled: false}, at: [-3, 0, -8]}
  - {Model: test_block, at: [-9.3, 3, -4]}
  - {Model: test_block, Outline: {color: "#00FF00", width: 0.6}, at: [3, 0, 0]}
)");
    EXPECT_TRUE(Near(picture.At({-3, 2, 8}), kRed));
    // The block spans x = -4 to -2, so -1.6 is bare floor beside it and can only be darker through
    // a shadow. The green copy is probed at the same offset and must leave the floor bright.
    EXPECT_LT(picture.At({-1.6f, 0, 8}).r, kFloor.r - 0.1f) << "its shadow";
    EXPECT_TRUE(Near(picture.At({-3, 2, 4}), kGreen));
    EXPECT_TRUE(Near(picture.At({-1.6f, 0, 4}), kFloor));
    // An alpha of 80 in hex is 128 / 255, about half, so the red mixes evenly with the floor.
    EXPECT_TRUE(Near(picture.At({-3.5f, 2, 0}), Lerp(kFloor, kRed, 0.5f), 0.2f));
    EXPECT_TRUE(Near(picture.At({-3, 2, -4}), kRed)) << "a mirrored model must not be inside out";
    EXPECT_TRUE(Near(picture.At({-3, 2, -8}), kFloor));
    EXPECT_LT(picture.At({-6.8f, 0, -4}).r, kFloor.r - 0.1f) << "the shadow of something out of view";
    EXPECT_TRUE(Near(picture.At({3, 2, 0}), kRed));
    // The block ends at x = 4, so this point is on the outline alone.
    EXPECT_TRUE(Near(picture.At({4.15f, 2, 0}), kGreen)) << "its outline";
}

TEST(Renderer, APadFillsWithItsValue) {
    Picture picture("  - {name: Pad, Model: test_gauge}");
    for (const float value : {0.0f, 0.3f, 1.0f}) {
        picture.world.Get<Model>("Pad").value = value;
        picture.Take();
        // The gauge runs from x = -2 to 2. At 0.3 it is filled for 4 * 0.3 = 1.2, up to x = -0.8,
        // so -1.9 is blue while -0.7 still shows the floor.
        EXPECT_TRUE(Near(picture.At({-1.9f, 0, 0}), value > 0 ? kBlue : kFloor)) << value;
        EXPECT_TRUE(Near(picture.At({-0.7f, 0, 0}), value == 1 ? kBlue : kFloor)) << value;
        EXPECT_TRUE(Near(picture.At({1.9f, 0, 0}), value == 1 ? kBlue : kFloor)) << value;
    }
}

TEST(Renderer, StagesAndIconsAppearOnlyOnTheScreens) {
    Picture picture(R"(
  - {UiDocument: {screen: TestView}}
  - {UiDocument: {screen: TestIcon}}
  - name: Stage
    at: [4, 0, 0]
    Stage: {view: Test, camera: Eye}
    children: [{name: Eye, at: [0, 30, 0], turn: [90, 0, 0], Camera: {}}, {Model: {model: test_block, tints: ["#0000FF"]}}]
)");
    // The main scene has only floor here, so blue must come from the stage's view on the screen.
    EXPECT_TRUE(Near(picture.At({0, 0, 0}), kBlue));
    // The stage's block really stands here, so floor shows both that the main camera leaves it out
    // and that the view is see-through around its block.
    EXPECT_TRUE(Near(picture.At({4, 2, 0}), kFloor));
    EXPECT_TRUE(Near(picture.AtPixel({75, 75}), kRed, 0.2f));
    EXPECT_TRUE(Near(picture.AtPixel({2, 2}), kFloor));

    picture.world.Find("Stage").SetActive(false);
    picture.Take();
    EXPECT_TRUE(Near(picture.At({0, 0, 0}), kFloor));
}

TEST(Renderer, DrawingChangesNothingInTheWorld) {
    Picture picture(R"(
  - {prefab: Character}
  - {prefab: Confetti, with: {auto: true}}
)");
    // Runs for a while first, so that the character and the confetti are under way when the state
    // is compared.
    picture.world.Play(0.4);
    const auto before = picture.world.GetEngine().StateHash();
    picture.renderer.Draw();
    EXPECT_EQ(picture.world.GetEngine().StateHash(), before);
}

}  // namespace
}  // namespace sh
