/*
 * Plays the mall scene as a visitor does, with taps on buildings and menu buttons, and reads back
 * which menu, lock or scene they lead to. The fixture opens the mall afresh for each of its tests
 * and gives it three seconds to settle. Progress in a restaurant is set up by writing its save
 * record and loading the scene again. The last test does without the mall: it builds a small world
 * from text and checks how a restaurant works out prices and income.
 */
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/agents/staff/staff_base.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/stats/common_level_stats.h"
#include "game/foundation/stats/machine_stats.h"
#include "game/items/machines/conveyor_source.h"
#include "game/player/progress/experience_manager.h"
#include "game/restaurants/mall/restaurant.h"
#include "support/autoplay.h"
#include "support/screen_helpers.h"
#include "support/test_records.h"

namespace sh {
namespace {

/// Stores progress as a visit to that restaurant would have, and opens the mall again.
void ReachLevel(TestWorld& world, std::string_view building, int level) {
    // The record is filed under the save id of the building's own stats with "v3-" in front, the
    // same form as "v3-palace" in the last test.
    const std::string key = "v3-" + world.Get<Restaurant>(building).commonLevelStats->GetSaveDataId();
    GameSaver::Store(kTestRecord, key, CommonLevelSavedData{.level = level, .title = "Chef", .experience = 1});
    // Store changes the saved record only, so the scene has to load anew for the restaurants to
    // start from it.
    Scene::Load(Scene::Name());
    world.Step(3);
}

Vec2 PointOn(TestWorld& world, std::string_view building) {
    // Aims three units above the building's origin and projects that point on each call, so it
    // stays right if the camera has moved.
    return Vec2(Camera::Main()->WorldToScreen(world.Find(building).Position() + kUp * 3.0f));
}

void TapBuilding(TestWorld& world, std::string_view building) {
    world.Tap(PointOn(world, building));
    // Callers read the menu straight after this, so it needs the time to appear.
    world.Play(0.4);
}

class FoodMall : public testing::Test {
protected:
    FoodMall() {
        world.Open("FoodMall");
        world.Play(3);
    }

    TestWorld world;
};

// Each building is tried shut first and then open. With JuiceBar stored at level 1 Buffet is
// locked, and at level 2 it opens. Stored levels count from 0, so for Bakery, which needs Buffet
// at 13, the sign must say "level 14".
TEST_F(FoodMall, OpensEachRestaurantAtTheLevelOfTheOneBeforeAndSaysSoUntilThen) {
    const struct {
        const char* previous;
        const char* building;
        int level;
    } kRoad[] = {
        {"JuiceBar", "Buffet", 2}, {"Buffet", "Bakery", 13}, {"Bakery", "Mexican", 13}, {"Mexican", "Sushi", 13}};
    for (const auto& [previous, building, level] : kRoad) {
        for (const bool open : {false, true}) {
            SCOPED_TRACE(building);
            ReachLevel(world, previous, open ? level : level - 1);
            world.Play(3);
            TapBuilding(world, building);
            EXPECT_EQ(OnScreen("TravelButton").IsShown(), open);
            EXPECT_EQ(OnScreen("LockedRoot").IsShown(), !open);
            EXPECT_EQ(world.Get<Restaurant>(building).padlock->IsActive(), !open);
            // The player counts levels from 1.
            EXPECT_NE(OnScreen<Label>("LockedDescription").Text().find(fmt::format("level {}", level + 1)),
                      std::string::npos);
        }
    }
}

TEST_F(FoodMall, OpensNothingWhenTheFingerSlidesAway) {
    Use<Input>().Press(PointOn(world, "JuiceBar"));
    world.Play(0.3);
    const Ref<Object> model = world.Get<Restaurant>("JuiceBar").model;
    EXPECT_GT(model->LocalScale().x, 1);
    // Press and release fall on two different buildings, and no menu may come of it. The pressed
    // model, grown while the finger was down, must be back at its normal size.
    Use<Input>().Release(PointOn(world, "Buffet"));
    world.Play(0.3);
    EXPECT_FALSE(OnScreen("RestaurantMenu").IsShown());
    EXPECT_EQ(model->LocalScale().x, 1);

    const Vec2 onBuilding = PointOn(world, "JuiceBar");
    // ToScreen maps points, so the difference of two results turns a distance on the panel into
    // one on the screen. Twice the tap slop is too far for a tap.
    const Vec2 slideOnIt = onBuilding + Panel::ToScreen({2 * Panel::kTapSlop, 0}) - Panel::ToScreen({0, 0});
    Use<Input>().Press(onBuilding);
    world.Play(0.3);
    Use<Input>().Move(slideOnIt);
    world.Play(0.1);
    Use<Input>().Release(slideOnIt);
    world.Play(0.3);
    EXPECT_FALSE(OnScreen("RestaurantMenu").IsShown()) << "a slide on the building is no tap";
    // A plain tap on the same spot does open the menu, so the slide was refused for its length and
    // not for missing the building.
    world.Tap(slideOnIt);
    world.Play(0.4);
    EXPECT_TRUE(OnScreen("RestaurantMenu").IsShown()) << "where the slide ended is on the building";
}

TEST_F(FoodMall, KeepsAMenuThatIsReopenedWhileItSlidesShut) {
    TapBuilding(world, "JuiceBar");
    TapOn(world, *OnScreen("RestaurantMenu").Require("CloseButton"));
    // A menu still counts as shown while it slides out, and the second tap has to fall into that
    // time.
    EXPECT_TRUE(OnScreen("RestaurantMenu").IsShown());
    TapBuilding(world, "JuiceBar");
    // A full second lets the first closing run out. If it still took effect, the button would be
    // hidden by now.
    world.Play(1);
    EXPECT_TRUE(OnScreen("TravelButton").IsShown());
}

TEST_F(FoodMall, TravelsAndRemembersWhereTo) {
    // Another scene is stored first, so that JuiceBar at the end can only come from the trip.
    DataHandler::Instance->SetData(DataType::LastOpenedScene, std::string("Buffet"));
    TapBuilding(world, "JuiceBar");
    TapOn(world, OnScreen("TravelButton"));
    ASSERT_TRUE(world.PlayUntil([] { return Scene::Name() == "JuiceBar"; }));

    world.Restart();
    world.Play(3);
    ASSERT_EQ(Scene::Name(), "FoodMall");
    TapOn(world, OnScreen("BackButton"));
    EXPECT_TRUE(world.PlayUntil([] { return Scene::Name() == "JuiceBar"; }));
}

TEST_F(FoodMall, AVisitCostsTheRestaurantNothing) {
    TapOn(world, OnScreen("BackButton"));
    Autoplayer autoplayer;
    ASSERT_TRUE(AutoplayTo(world, autoplayer, "JuiceBar:1", 180));
    const auto hasUpgraded = [&] { return world.Get<ConveyorSource>("OrangeJuicer").GetCurrentLevel() > 0; };
    ASSERT_TRUE(AutoplayUntil(world, autoplayer, hasUpgraded, 180));
    world.Play(3);

    const auto progress = [&] {
        Surroundings around;
        around.Look();
        // Both prices are compared because restaurants in the mall put their own modifiers on
        // machine stats, and these must not stick to the machines here.
        return std::tuple(DataHandler::Instance->GetLong(DataType::Money), ExperienceManager::Instance->GetExperience(),
                          around.LocksLeft(), Scene::FindAll<StaffBase>().size(),
                          world.Get<ConveyorSource>("OrangeJuicer").stats->GetCurrentPrice(),
                          world.Get<ConveyorSource>("LimeJuicer").stats->GetCurrentOriginalPrice());
    };
    const auto before = progress();
    Scene::Load("FoodMall");
    world.Play(3);
    TapOn(world, OnScreen("BackButton"));
    world.Play(4);
    ASSERT_EQ(Scene::Name(), "JuiceBar");
    EXPECT_EQ(progress(), before);
}

TEST(Restaurant, ValuesItsMachinesAndIncomeWithItsOwnModifiers) {
    TestWorld world(R"(
data:
  Palace:
    {type: CommonLevelStats, saveDataId: palace, statsData: {priceModifier: 30, rewardModifier: 1000000, incomePerMinute2: [500]}}
  Tap: {type: ConveyorSourceStats, saveDataId: tap, upgradeData: [{itemSpawnDelay: 1, sourceCapacity: 1},
                                                                  {price2: 10, itemSpawnDelay: 1, sourceCapacity: 2}]}
objects:
  - prefab: SceneBasics
  - FoodMallManager: {}
  - {name: Palace, Restaurant: {sceneName: Palace, commonLevelStats: Palace, model: ., conveyorSourceStats: [Tap]}}
)");
    world.Step();
    GameSaver::Store(kTestRecord, "v3-palace", CommonLevelSavedData{.experience = 1});
    Restaurant& palace = world.Get<Restaurant>();
    // The base price 10 times the price modifier 30 gives 300.
    EXPECT_EQ(palace.conveyorSourceStats[0]->GetCurrentPrice(), 300);
    EXPECT_EQ(palace.GetTotalIncome(), 0);

    // Takes the stored record in, or quitting would write the one in memory over it.
    palace.commonLevelStats->Initialize();
    world.Restart();
    world.Step();
    // 500 a minute times the reward modifier of 1,000,000 is 500,000,000, and 60 times that is the
    // total. It does not fit in 32 bits.
    EXPECT_EQ(world.Get<Restaurant>().GetTotalIncome(), 30'000'000'000);
}

}  // namespace
}  // namespace sh
