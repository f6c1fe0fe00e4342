/*
 * Plays particle systems and trails in small worlds and checks them by particle count or by the
 * sprites they add to a draw list. Counts show what a system is simulating, while sprites show
 * what would reach the screen.
 */
#include "engine/render/particle_system.h"

#include "engine/render/draw_list.h"
#include "engine/render/survey.h"
#include "engine/render/trail.h"
#include "support/test_world.h"

namespace sh {
namespace {

// Surveys the scene into a new list on each call, so nothing carries over from an earlier look.
std::vector<SpriteVertex> SpritesInScene() {
    DrawList list({.position = {0, 0, -100}, .aspect = 1});
    Survey(Scene::Root(), list);
    return list.spriteTriangles;
}

TEST(ParticleSystem, PlaysWithThoseBelowItAndLeavesTheSimulationsRandomNumbersAlone) {
    TestWorld world(R"(
- name: Oven
  ParticleSystem: {burst: 5, life: 0.5, duration: 0.2}
  children: [{name: Steam, ParticleSystem: {loop: true, rate: 10, life: 1}}]
)");
    auto& burst = world.Get<ParticleSystem>("Oven");
    auto& steam = world.Get<ParticleSystem>("Steam");
    // Particles must not draw from the shared random source, or adding an effect would change the
    // random numbers that follow in the game.
    const auto random = Random::Source().State();
    world.Play(1);
    EXPECT_TRUE(SpritesInScene().empty());

    burst.Play();
    world.Step();
    EXPECT_EQ(burst.ParticleCount(), 5);
    world.Play(3);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(burst.ParticleCount(), 0);
    // 10 a second, each living 1 second, settle at about 10 alive.
    EXPECT_NEAR(steam.ParticleCount(), 10, 1);

    burst.Stop();
    world.Play(0.5);
    EXPECT_FALSE(SpritesInScene().empty()) << "particles already out live on";
    // 0.5 + 0.6 seconds outlast the steam's life of 1, so the last particle born before the stop
    // is gone.
    world.Play(0.6);
    EXPECT_TRUE(SpritesInScene().empty());
    EXPECT_EQ(Random::Source().State(), random);
}

TEST(ParticleSystem, ALoopResumesAfterBeingHiddenButABurstDoesNot) {
    TestWorld world(R"(
- name: Oven
  ParticleSystem: {burst: 5}
  children: [{name: Steam, ParticleSystem: {loop: true, rate: 30}}]
)");
    world.Get<ParticleSystem>("Oven").Play();
    world.Find("Oven").SetActive(false);
    world.Step();
    world.Find("Oven").SetActive(true);
    world.Step(3);
    EXPECT_EQ(world.Get<ParticleSystem>("Oven").ParticleCount(), 0);
    EXPECT_GT(world.Get<ParticleSystem>("Steam").ParticleCount(), 0);
}

TEST(ParticleSystem, AParticleFliesOnAParabolaFromWhereItWasBorn) {
    TestWorld world(R"(
- name: Fountain
  ParticleSystem: {playOnEnable: true, burst: 1, life: 2, cone: 0, speed: 10, gravity: 10, size: 0.001}
)");
    world.Step();
    world.Find("Fountain").SetPosition({2, 0, 0});
    world.Step(30);
    ASSERT_FALSE(SpritesInScene().empty());
    // After 1 second the height is 10 * 1 - 10 * 1 / 2 = 5, the top of the arc, where a frame more
    // or less hardly matters. x stays 0 although the fountain has moved to 2. The tiny size keeps
    // a sprite's corner close to its centre.
    EXPECT_LT(Distance(SpritesInScene().front().position, {0, 5, 0}), 0.05f);
}

TEST(Trail, FadesAtRestAndDoesNotJoinUpAPooledObjectsLives) {
    TestWorld world("[{name: Bill, Trail: {time: 0.2}}]");
    Object& bill = world.Find("Bill");
    world.Step();
    bill.SetPosition({1, 0, 0});
    world.Step();
    EXPECT_FALSE(SpritesInScene().empty());
    world.Play(0.3);
    EXPECT_TRUE(SpritesInScene().empty());

    bill.SetActive(false);
    bill.SetPosition({9, 0, 0});
    bill.SetActive(true);
    // A trail that kept its old points would now draw a ribbon from x = 1 to x = 9.
    world.Step();
    EXPECT_TRUE(SpritesInScene().empty());
}

}  // namespace
}  // namespace sh
