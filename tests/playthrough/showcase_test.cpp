/*
 * Plays the Showcase scene to check its props, and compares the components placed in scenes with
 * the registry. The first test moves the player and sets the cash directly, the second leaves the
 * playing to the autoplayer and listens for events, and the third opens scene after scene without
 * playing them. Each test has a world of its own, whose destructor turns leftover faults into
 * failures.
 */
#include <typeindex>

#include "engine/content/content_files.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_tree.h"
#include "game/foundation/core/hub.h"
#include "game/items/stacks/item_source.h"
#include "game/items/stacks/stacker.h"
#include "game/player/delivery/delivery_manager.h"
#include "support/autoplay.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

/// Tests keep the classes that they register for themselves in unnamed namespaces.
bool BelongsToATest(const std::type_info& type) {
    // Mangled names in the Itanium ABI carry this marker for an unnamed namespace, so a game class
    // declared in one would be excused as well.
    return std::string_view(type.name()).find("_GLOBAL__N_") != std::string_view::npos;
}

TEST(Showcase, PropsRunAndAFallShattersTheCarriedPlates) {
    TestWorld world;
    world.Open("Showcase");
    world.Play(3);
    auto& stacker = world.Get<Stacker>("Player");
    const Ref<Item> plate = Object::Instantiate("CleanPlates")->Get<Item>();
    stacker.AddItemToStack(plate);
    world.Play(1);

    world.Find("Player").SetPosition(world.Find("Puddle").Position());
    EXPECT_TRUE(world.PlayUntil([&] { return !plate; }));
    EXPECT_EQ(stacker.GetAllItemCount(), 0);

    world.Play(10);
    EXPECT_EQ(world.Get<ItemSource>("Polisher/Out").GetReadyCount(), 3);
    EXPECT_GT(world.Get<ItemSource>("DishBelt/Out").GetReadyCount(), 5);
    EXPECT_TRUE(world.Get<ParticleSystem>("HotTray/Flame2").IsPlaying());

    world.Find("Player").SetPosition(world.Find("PopUpTile").Position());
    EXPECT_TRUE(world.PlayUntil([&] { return world.Find("Prize").LocalScale() == Vec3(1); }));
    // The check comes before each change: the suit must still be off after 100 and after the drop
    // to 50, and 200 is the second rise.
    for (const int total : {100, 50, 200}) {
        EXPECT_FALSE(world.Find("Climber/Suit").IsActive()) << "promoted before the second rise";
        TestRestaurant::SetCash(total);
    }
    EXPECT_TRUE(world.Find("Climber/Suit").IsActive());
}

TEST(Showcase, AVisitMeetsTheMoneyRainAndADeliveryWithoutAFault) {
    TestWorld world;
    world.Open("Showcase");
    bool rained = false;
    bool truckCame = false;
    Hub::on<HubEvent::MoneyRain>(&Scene::Root(), [&] { rained = true; });
    Hub::on<HubEvent::DeliveryStart>(&Scene::Root(), [&] { truckCame = true; });
    Autoplayer autoplayer;
    const auto sawAll = [&] { return rained && truckCame && DeliveryManager::Instance->AllItemsDelivered(); };
    EXPECT_TRUE(AutoplayUntil(world, autoplayer, sawAll, 900));
}

TEST(Showcase, HoldsEveryComponentThatNoOtherSceneDoes) {
    std::set<std::type_index> placed;
    const auto note = [&placed](const Object& top) {
        for (const Ref<Component>& component : top.GetAllInChildren<Component>(Inactive::Include)) {
            // On a reference to a polymorphic object, typeid gives the class it was made as, not
            // Component.
            const Component& found = *component;
            placed.emplace(typeid(found));
        }
    };
    TestWorld world;
    for (const std::string& scene : world.GetEngine().Setup().content->Names("scenes")) {
        world.Open(scene);
        note(Scene::Root());
        // Templates count too, so a component that only a template holds is not reported as
        // unplaced.
        note(world.GetEngine().Tree().Templates());
    }

    for (const std::string_view name : Components::Names()) {
        const std::unique_ptr<Component> sample = Components::Find(name)();
        const Component& made = *sample;
        EXPECT_TRUE(placed.contains(typeid(made)) || BelongsToATest(typeid(made))) << name << " is in no scene";
    }
}

}  // namespace
}  // namespace sh
