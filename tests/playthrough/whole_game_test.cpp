/*
 * Plays the game through with the autoplayer and measures pace, save order, determinism and how
 * restaurants run unattended. The first test follows the road from an empty save to the end, while
 * a watch on renames gathers the names of the files written. The staffed test first has a working
 * autoplayer build and staff one restaurant, then swaps it for a bystander that only observes, and
 * compares what the workers carry and how many reusable items remain with the table near the end.
 */
#include "app/game_setup.h"
#include "game/agents/customers/common_customer_manager.h"
#include "game/agents/staff/staff_base.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_order.h"
#include "game/items/stacks/stacker.h"
#include "game/player/delivery/delivery_manager.h"
#include "support/autoplay.h"

namespace sh {
namespace {

constexpr double kMinute = 60;

// The tutorial must take 3 to 6 minutes and any other restaurant 25 to 50, with no dry spell above
// 120 seconds.
void ExpectGoodPacing(const RestaurantRecord& record) {
    SCOPED_TRACE(record.scene);
    const bool isTutorial = record.scene == "JuiceBar";
    EXPECT_GE(record.minutes, isTutorial ? 3 : 25);
    EXPECT_LE(record.minutes, isTutorial ? 6 : 50);
    EXPECT_LE(record.longestDrySeconds, 2 * kMinute);
    EXPECT_EQ(record.locksLeft, 0);
}

/// Every save file that was written has a place in the order of writes that its record declares.
void ExpectEachHasADeclaredPlace(const std::set<std::string>& written) {
    constexpr std::string_view kRecordStart = "gs-", kRecordEnd = ".json";
    // Without a minimum, a watch that saw nothing would let the loop below pass without checking a
    // file.
    ASSERT_GT(written.size(), 100U);
    for (const std::string& file : written) {
        if (file.starts_with(kRecordStart) && file.ends_with(kRecordEnd)) {
            // The key is what stands between the two affixes: "gs-Buffet-DeliveryManager.json" has
            // 30 characters, and without the first 3 and last 5 leaves the 22 of
            // "Buffet-DeliveryManager".
            const std::string key =
                file.substr(kRecordStart.size(), file.size() - kRecordStart.size() - kRecordEnd.size());
            EXPECT_TRUE(GameSaver::KindOf(key)) << file << " was written, and no kind of record declares its place";
        } else if (file.starts_with("data") || file == SaveFolder::kKeyListFile) {
            // Files that fit neither pattern are let through without a check.
            EXPECT_FALSE(SaveOrder::PlacesOf(file).empty()) << file;
        }
    }
}

TEST(Playthrough, TheWholeGameCanBePlayedFromAnEmptySaveAtAGoodPace) {
    TestWorld world;
    world.Open(std::string(kFirstScene));
    Autoplayer autoplayer;
    std::set<std::string> written;
    WatchRenames([&](const std::filesystem::path& file) { written.insert(file.filename()); });
    EXPECT_TRUE(AutoplayTo(world, autoplayer, "end", 210 * kMinute));
    // The watch refers to `written`, which is destroyed before `world`, so a rename during the
    // world's shutdown would otherwise reach a dead set.
    WatchRenames({});
    EXPECT_EQ(autoplayer.Record().StalledAgents(), 0);
    ExpectEachHasADeclaredPlace(written);

    std::vector<std::string> road;
    for (const RestaurantRecord& record : autoplayer.Record().Restaurants()) {
        road.push_back(record.scene);
        ExpectGoodPacing(record);
    }
    EXPECT_EQ(road, (std::vector<std::string>{"JuiceBar", "Buffet", "Bakery", "Mexican", "Sushi"}));
}

TEST(Determinism, TheSameSeedGivesTheSameGame) {
    const auto play = [](std::uint64_t seed) {
        TestWorld world("[]", seed);
        world.Open(std::string(kFirstScene));
        Autoplayer autoplayer;
        EXPECT_TRUE(AutoplayTo(world, autoplayer, "JuiceBar:1", 5 * kMinute));
        return world.GetEngine().StateHash();
    };
    const std::uint64_t first = play(7);
    EXPECT_EQ(play(7), first);
    // A hash that ignored the game's state would pass the line above, so another seed has to give
    // another hash.
    EXPECT_NE(play(8), first);
}

struct StaffedRestaurant {
    std::string scene;
    /// The forms of each thing that goes round in a closed loop.
    std::vector<std::set<ItemType>> loops;
    /// What each kind of worker must be seen to carry.
    std::map<std::string, std::set<ItemType>> jobs;

    // GoogleTest finds this by argument-dependent lookup and prints the scene's name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const StaffedRestaurant& restaurant, std::ostream* out) { *out << restaurant.scene; }
};

// Gives one count per loop, in the order of `loops`. A plate that goes from clean to dirty stays
// within its set, so the count changes only when an item is lost or added. Inactive items are
// included, and a restaurant without loops gives an empty list.
std::vector<int> CountLoops(const StaffedRestaurant& restaurant) {
    std::vector<int> counts;
    for (const std::set<ItemType>& forms : restaurant.loops) {
        const auto isPart = [&](const Ref<Item>& item) { return forms.contains(item->itemType); };
        counts.push_back(static_cast<int>(std::ranges::count_if(Scene::FindAll<Item>(Inactive::Include), isPart)));
    }
    return counts;
}

/// Lets the autoplayer buy every room, and somebody for every job.
void BuildAndStaff(TestWorld& world) {
    Autoplayer autoplayer;
    autoplayer.travels = false;
    // The listener is tied to the scene, which lives on when the ASSERT below leaves this function
    // early, so it shares the counter rather than referring to a local.
    const auto missionsCollected = std::make_shared<int>();
    Hub::on<HubEvent::MissionCollected>(&Scene::Root(), [missionsCollected] { ++*missionsCollected; });
    const Surroundings& around = autoplayer.Around();
    ASSERT_TRUE(
        AutoplayUntil(world, autoplayer, [&] { return around.IsFinished() && around.IsStaffed(); }, 60 * kMinute));

    // After a restart nothing is in the player's hands, and all that runs was restored from the save.
    world.Restart();
    const auto deliveries = GameSaver::Load<DeliveryManager::SavedData>(Scene::Name() + "-DeliveryManager");
    ASSERT_TRUE(deliveries);
    EXPECT_GE(deliveries->timesDelivered, 2);
    EXPECT_LE(deliveries->timesShowed - deliveries->timesDelivered, 1) << "all but the last order were filled in time";
    EXPECT_GE(*missionsCollected, 2);
}

class StaffedPlaythrough : public testing::TestWithParam<StaffedRestaurant> {};

TEST_P(StaffedPlaythrough, RunsByItselfForHalfAnHour) {
    TestWorld world;
    world.Open(GetParam().scene);
    // A failed ASSERT only leaves the helper it stands in; this wrapper ends the test too, rather
    // than watching a half-built restaurant.
    ASSERT_NO_FATAL_FAILURE(BuildAndStaff(world));

    Autoplayer bystander;
    bystander.works = false;
    std::map<std::string, std::set<ItemType>> carried;
    // Runs after every frame and always answers false, so AutoplayUntil never stops early and
    // `watchFor` lasts its full time.
    const auto noteLoads = [&] {
        for (const Ref<Person>& person : bystander.Around().people) {
            const StaffBase* worker = person.As<StaffBase>().Get();
            if (!worker || !worker->IsLive() || !worker->stacker) continue;
            for (const auto& item : worker->stacker->itemStack.GetItems()) {
                carried[TypeName(typeid(*worker))].insert(item->itemType);
            }
        }
        return false;
    };
    const auto watchFor = [&](double seconds) { EXPECT_FALSE(AutoplayUntil(world, bystander, noteLoads, seconds)); };

    watchFor(5);
    const std::vector<int> atOpening = CountLoops(GetParam());
    watchFor(20 * kMinute);
    const int servedBefore = world.Get<CustomerSpawner>().CustomersServed();
    // Loads from the first twenty minutes are dropped, so each worker must show its whole job
    // within the last ten.
    carried.clear();
    watchFor(10 * kMinute);

    EXPECT_GE(world.Get<CustomerSpawner>().CustomersServed() - servedBefore, 100);
    // The maps must match exactly: an extra item fails, and so does a kind of worker that carried
    // nothing, as it has no entry at all.
    EXPECT_EQ(carried, GetParam().jobs);
    EXPECT_EQ(bystander.Record().StalledAgents(), 0);
    EXPECT_EQ(bystander.Around().LocksLeft(), 0);

    // A cup can be missing in the middle of a meal, so let the last guests finish.
    world.Get<CustomerSpawner>().StopAllRoutines();
    watchFor(3 * kMinute);
    EXPECT_EQ(CountLoops(GetParam()), atOpening);
}

using enum ItemType;

// The keys of `jobs` are class names as TypeName gives them, so renaming a worker class or
// changing what it carries means changing its rows here. The same class may have different loads:
// BuffetTableCleaner takes plates in Buffet but cups in Bakery.
const StaffedRestaurant kRestaurants[] = {
    {"Buffet",
     {{CleanPlates, DirtyPlates}, {CleanCup, BeerCup, DirtyCup}},
     {{"BuffetBarServer", {DirtyCup, CleanCup, BeerCup}},
      {"BuffetCookerFiller", {Tomato, Steak, Cheese, Chicken}},
      {"BuffetFoodFiller", {Pizza, Hamburger, PoultryLeg}},
      {"BuffetPlateFiller", {CleanPlates}},
      {"BuffetTableCleaner", {DirtyPlates}}}},
    {"Bakery",
     {{CleanCup, Coffee, DirtyCup}},
     {{"BakeryCoffeeFiller", {CleanCup, Coffee}},
      {"BakeryIcecreamServer", {IceCream, IcecreamCone}},
      {"BuffetFoodFiller", {Croissant, Donut, Cupcake, Pie}},
      {"BuffetTableCleaner", {DirtyCup}},
      {"CommonCookerFiller", {Butter, Milk, Kiwi, Chocolate, Apple}}}},
    {"Mexican",
     {},
     {{"BaklavaServer", {DirtyPlates, Cheese, Nachos, Hotsauce}},
      {"BuffetFoodFiller", {Taco, Burrito, Corncob}},
      {"BuffetPlateFiller", {CleanPlates}},
      {"BuffetTableCleaner", {DirtyPlates}},
      {"CommonCookerFiller", {Corn, Lime, BlackBeans, Chili, Cactus}}}},
    {"Sushi",
     {{CleanCup, BubbleTea, DirtyCup}},
     {{"BuffetBarServer", {DirtyCup, CleanCup, BubbleTea}},
      {"BuffetPlateFiller", {CleanPlates}},
      {"BuffetTableCleaner", {DirtyPlates, DirtyCup}},
      {"CommonCookerFiller", {Seaweed, Risebag, Salmon, Shrimp, Avokado}},
      {"SushiFoodFiller", {SushiMaki1, SushiNigiri1, SushiUramaki1, SushiType4}}}},
};

// The scene becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(, StaffedPlaythrough, testing::ValuesIn(kRestaurants),
                         [](const auto& run) { return run.param.scene; });

}  // namespace
}  // namespace sh
