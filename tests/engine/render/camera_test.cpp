/*
 * Sets up one scene with two follow shots, a main camera driven by a brain, and a stage with a
 * camera of its own. Each test moves an object or changes a priority, steps the world, and reads
 * the outcome from the camera's position or from where an object lands on the screen.
 */
#include "engine/render/camera.h"

#include "engine/render/virtual_camera.h"
#include "support/test_world.h"

namespace sh {
namespace {

// CoinCamera comes first in the scene but belongs to a stage, so taking the first camera as the
// main one would fail.
constexpr const char* kRig = R"(
- {name: Coins, Stage: {view: Coins, camera: CoinCamera}, children: [{name: CoinCamera, Camera: {}}]}
- {name: Camera, Camera: {}, CameraBrain: {defaultBlendTime: 1}}
- {name: Player, at: [3, 0, 5]}
- {name: Play, VirtualCamera: {follow: Player, priority: 10, width: 14}}
- {name: Oven, at: [23, 0, 5], VirtualCamera: {follow: ., width: 14}}
)";

const Vec2 kMiddle{270, 480};

float OffMiddle(const Object& object) {
    return glm::distance(Vec2(Camera::Main()->WorldToScreen(object.Position())), kMiddle);
}

TEST(Camera, ShowsTheFollowedObjectAtTheAuthoredWidthAndFindsPointsAgain) {
    TestWorld world(kRig);
    world.Step();
    const Camera& camera = *Camera::Main();
    EXPECT_EQ(camera.Owner().name, "Camera");
    EXPECT_LT(OffMiddle(world.Find("Player")), 0.1f);
    // The shot is 14 wide around x = 3, so x = 10 lies on its right edge, pixel 540.
    EXPECT_NEAR(camera.WorldToScreen({10, 0, 5}).x, 540, 0.1f);
    EXPECT_GT(camera.WorldToScreen({3, 0, 9}).y, kMiddle.y);

    const Vec3 point{-1, 2, 11};
    const Vec3 onScreen = camera.WorldToScreen(point);
    EXPECT_LT(Distance(camera.ScreenToWorld(onScreen), point), 1e-3f);
    const Ray ray = camera.ScreenRay(onScreen);
    // This lands on the point only if the direction has length 1.
    EXPECT_LT(Distance(ray.origin + ray.direction * Distance(ray.origin, point), point), 1e-3f);
}

TEST(Camera, TrailsItsTargetSoftly) {
    TestWorld world(kRig);
    world.Step();
    world.Find("Player").SetPosition({5, 0, 5});
    world.Step();
    // The move of 2 is 2 * 540 / 14 = 77 pixels, so more than half of it must remain after one
    // step.
    EXPECT_GT(OffMiddle(world.Find("Player")), 40);
    world.Play(1.5);
    EXPECT_LT(OffMiddle(world.Find("Player")), 0.1f);
}

TEST(CameraBrain, BlendsToTheHighestPriorityAndBackWithoutAJumpWhenThatShotIsDestroyed) {
    TestWorld world(kRig);
    world.Step();
    const Object& camera = world.Find("Camera");

    world.Get<VirtualCamera>("Oven").priority = 10;
    world.Play(0.5);
    EXPECT_NEAR(camera.Position().x, 3, 1e-3f) << "a tie must leave the live shot alone";

    world.Get<VirtualCamera>("Oven").priority = 1000;
    world.Step(15);
    // 15 steps at 30 a second are half of the one-second blend, and halfway from 3 to 23 is 13.
    EXPECT_NEAR(camera.Position().x, 13, 0.1f);
    world.Step(16);
    EXPECT_LT(OffMiddle(world.Find("Oven")), 0.1f);

    world.Find("Oven").Destroy();
    // The shot lasts until the end of the first step, so by the second the way back has barely
    // begun.
    world.Step(2);
    EXPECT_NEAR(camera.Position().x, 23, 0.5f);
    world.Play(1);
    EXPECT_LT(OffMiddle(world.Find("Player")), 0.1f);
}

}  // namespace
}  // namespace sh
