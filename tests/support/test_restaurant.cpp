/*
 * Builds a small restaurant scene from YAML and plays it through the same input and events as the
 * game. Walking goes through a held thumb on the joystick, while cash and levels are set through
 * the hub and the experience manager. The helpers advance frames themselves, except the two for
 * cash, so a test can usually check the result straight after a call.
 */
#include "support/test_restaurant.h"

#include "engine/platform/input.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/player/progress/experience_manager.h"

namespace sh {
namespace {

constexpr int kOpeningFrames = 2;
const Vec2 kThumb{270, 400};
constexpr float kFullPull = 60;  ///< Pixels.

// Both inserted texts follow a comma, which YAML allows at the end of a flow collection, so either
// may be empty.
std::string SceneWith(const std::string& objects, const std::string& data) {
    return R"(
      objects: [
        {prefab: RestaurantBasics, set: {Hud: {active: false}, LoadingOverlay: {active: false}},
         with: {restaurant: Buffet, levelStats: TestStats, levels: TestLevels, upgrades: TestUpgrades, start: [0, 0, 0]}},
        {name: Ground, BoxCollider: {size: [80, 1, 80], center: [0, -0.5, 0]}}, )" +
           objects + R"(]
      data: {
        TestStats: {type: CommonLevelStats, saveDataId: test, statsData: {incomePerMinute2: [1]}},
        TestLevels: {type: ExperienceDataSO, experienceData: [
          {mainTitle: Helper, title: Helper I, experienceNeeded: 0},
          {mainTitle: Helper, title: Helper II, experienceNeeded: 100},
          {mainTitle: Helper, title: Helper III, experienceNeeded: 250},
          {mainTitle: Chef, title: Chef I, experienceNeeded: 1000},
          {mainTitle: Chef, title: Chef II, experienceNeeded: 5000}]},
        TestUpgrades: {type: PlayerUpgradeStats, saveDataId: test-player,
          speedUpgradesData: [{price2: {value: 1550}}],
          stackSizeUpgradesData: [{price2: {value: 100}}, {price2: {value: 200}, levelNeeded: 1}],
          stackingSpeedUpgradesData: [{price2: {value: 100}}]}, )" +
           data + "}";
}

}  // namespace

TestRestaurant::TestRestaurant(const std::string& objects, const std::string& data)
    : TestWorld(SceneWith(objects, data)) {
    Step(kOpeningFrames);
    Hub::emit<HubEvent::AdsTicketsChange>(0);
}

// Unlike the constructor, this sends no ticket count after the restart.
void TestRestaurant::Reopen() {
    Restart();
    Step(kOpeningFrames);
}

void TestRestaurant::WalkTo(Vec3 target) {
    constexpr float kNearEnough = 0.25f;
    Use<Input>().Press(kThumb);
    // PlayUntil calls this before each frame, so it steers as well as tests. From the origin to
    // (3, 0, 4) the direction is (0.6, 0.8), and the thumb goes to (306, 448).
    EXPECT_TRUE(PlayUntil([&] {
        const Vec3 way = Flat(target - PlayerPosition());
        Use<Input>().Move(kThumb + Normalized(Vec2(way.x, way.z)) * kFullPull);
        return glm::length(way) < kNearEnough;
    })) << "the player did not get there";
    Use<Input>().Release(kThumb);
    Step();
}

// `direction` should have length 1, as it is scaled but not normalised. The answer is the straight
// distance between start and end, not the length of the path.
float TestRestaurant::Run(Vec2 direction, double seconds) {
    const Vec3 start = PlayerPosition();
    Use<Input>().Press(kThumb);
    Use<Input>().Move(kThumb + direction * kFullPull);
    Play(seconds);
    Use<Input>().Release(kThumb);
    Step();
    return Distance(start, PlayerPosition());
}

std::int64_t TestRestaurant::Cash() {
    return DataHandler::Instance->GetLong(DataType::Money);
}

void TestRestaurant::SetCash(std::int64_t total) {
    Hub::emit<HubEvent::MoneyChange>(total);
}

// The level must lie above the present one, or the wait for a rise fails. With 40 experience held
// and 250 needed, 210 is added.
void TestRestaurant::SetLevel(int level) {
    ExperienceManager& experience = *ExperienceManager::Instance;
    const int levelUps = experience.GetGlobalLevel();
    experience.AddExperience(experience.GetExperienceNeededForLevel(level) - experience.GetExperience());
    EXPECT_TRUE(PlayUntil([&] { return experience.GetGlobalLevel() > levelUps; }));
    Hub::emit<HubEvent::LevelUpEnd>();
    Step(2);
}

}  // namespace sh
