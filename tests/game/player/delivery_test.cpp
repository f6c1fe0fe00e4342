/*
 * Drives a delivery bay through whole orders and compares what they pay with a reward worked out
 * separately here. A typical test has an order come, puts pizzas on the player's stack, lets
 * frames run until the order is complete, then collects from the menu and measures the change in
 * cash. The order has to come first, because the amount asked for is read from the current
 * delivery data. Reopening the world between these steps checks what the saved state carries over.
 */
#include "engine/ui/label.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/game_saver.h"
#include "game/items/stacks/item_sink.h"
#include "game/items/stacks/stacker.h"
#include "game/player/delivery/delivery_driver.h"
#include "game/screens/menus/delivery_ui.h"
#include "offers_world.h"

namespace sh {
namespace {

constexpr const char* kMenu = "DeliveryMenu";

/// A bay that asks for pizzas, which are worth 100 each. An order pays them threefold, 1000 for its two hundred times
/// ten seconds of income, and 300 on top.
class DeliveryWorld : public OffersWorld {
public:
    // Doubled braces come out single after formatting, so the `{}` for the stop is the one
    // placeholder. Of the two conditions only the Oven is active, which leaves Pizza as the one
    // item to ask for.
    explicit DeliveryWorld(std::string_view stop = "[0, 0, -4.5]")
        : OffersWorld(fmt::format(R"(
              {{name: Oven}}, {{name: Grill, active: false}},
              {{name: Prices, ItemDataManager: {{itemValues: [{{itemType: Pizza, reward: {{value: 100}}}}]}}}},
              {{prefab: DeliveryBay, at: [0, 0, 0], with: {{firstLevel: 0, stop: {},
                 options: [{{itemType: Pizza, needEnabled: Oven}}, {{itemType: Hamburger, needEnabled: Grill}}]}},
                DeliveryManager: {{cooldownAfterAppLaunchMinutes: 0, rewardIncomeMinutes: 200}}}})",
                                  stop)) {}

    static void Mark() { Hub::emit<HubEvent::MarkBeforeInterstitial>(0); }
    static std::size_t Trucks() { return Scene::FindAll<DeliveryDriver>().size(); }
    static int Ordered() { return DeliveryManager::Instance->GetDeliveryData().at(0).amount; }
    // Before rounding, four pizzas give 300 * 4 + 1000 + 300 = 2500. The factor scales the income
    // part alone, so 1.3 makes that 2800.
    static std::int64_t Reward(double incomeFactor = 1) {
        return Price::RoundValue(300.0 * Ordered() + 1000 * incomeFactor + 300);
    }

    /// Has an order come, and waits until the truck stands ready and the player is free.
    void TakeOrder() {
        Mark();
        // The condition also acts: it closes the menu whenever that is open, and then waits for
        // the button that opens it again.
        ASSERT_TRUE(PlayUntil(
            [this] {
                if (OnScreen(kMenu).IsShown()) Press(kMenu, "CloseButton");
                return DeliveryManager::Instance->deliverySink->IsLive() && OnScreen("OpenDeliveryButton").IsShown();
            },
            30));
    }

    /// The player, who stands in the bay, drops what is wanted of them.
    void HandPizzas(int count) {
        for (int i = 0; i < count; ++i)
            Get<Stacker>("Player").AddItemToStack(Object::Instantiate("Pizza")->Get<Item>());
    }

    /// Completes the order, and answers what collecting it paid.
    std::int64_t Complete(bool doubled = false) {
        const std::int64_t before = Cash();
        HandPizzas(Ordered());
        EXPECT_TRUE(WaitToSee("CompletedRoot"));
        EXPECT_FALSE(In(kMenu, "CloseButton").IsShown());
        doubled ? Watch(kMenu, "CollectButtonAds") : Press(kMenu, "CollectButton");
        // Outlasts the minute that the next order waits, so that another TakeOrder can follow
        // directly.
        Play(75);
        EXPECT_TRUE(IsPlayerFree());
        EXPECT_EQ(Trucks(), 0);
        return Cash() - before;
    }
};

// Sends an amount through its displayed text and back, so that the expected value loses the same
// digits as the text does.
std::int64_t AsShown(double amount) {
    return MoneyStringToLong(MoneyToString(ToMoney(amount)));
}

TEST(Delivery, PaysThePlainRewardOrTheFastOneOrDoubleForAnAdvert) {
    DeliveryWorld world;
    world.TakeOrder();
    EXPECT_FALSE(DeliveryManager::Instance->IsFastDelivery()) << "the first order has no fast window";
    EXPECT_EQ(world.Complete(), AsShown(world.Reward()));

    world.TakeOrder();
    // The fast factor enters twice, once in the income and once over the whole: four pizzas give
    // 2800 * 1.3 = 3640 before rounding.
    EXPECT_EQ(world.Complete(), AsShown(static_cast<float>(world.Reward(1.3)) * 1.3f));

    world.TakeOrder();
    // Two minutes outlast the fast window, so it is the plain reward that the advert doubles.
    world.Play(120);
    EXPECT_TRUE(OnScreen<Label>("TimerUiLabel").Text().starts_with("3:5"));
    EXPECT_EQ(world.Complete(true), 2 * AsShown(world.Reward()));

    world.Reopen();
    EXPECT_EQ(GameSaver::Instance->GetData("Buffet-DeliveryManager"), R"({"timesDelivered":3,"timesShowed":3})");
    EXPECT_TRUE(world.Find("DeliveryBay/Spot").IsActive());
}

TEST(Delivery, KeepsItsRewardUntilItIsCollectedAndPaysItOnce) {
    for (const int factor : {1, 2}) {
        DeliveryWorld world;
        world.TakeOrder();
        const std::int64_t reward = AsShown(world.Reward());
        world.HandPizzas(world.Ordered());
        ASSERT_TRUE(world.WaitToSee("CompletedRoot"));
        // Reopening twice shows that loading an uncollected reward does not use it up.
        world.Reopen();
        world.Reopen();
        ASSERT_TRUE(world.WaitToSee("CompletedRoot"));
        EXPECT_EQ(world.Cash(), 0);

        // The game ends with the coins in the air, or with the doubled sum still counting up.
        world.Play(1);
        factor == 2 ? world.Watch(kMenu, "CollectButtonAds") : world.Press(kMenu, "CollectButton");
        EXPECT_EQ(world.Cash(), 0);
        // Collecting has begun but the wallet is still empty, so the whole sum has to come from
        // what was saved, without the menu asking again.
        world.Reopen();
        EXPECT_FALSE(world.WaitToSee(kMenu, 3));
        EXPECT_TRUE(world.IsPlayerFree());
        EXPECT_EQ(world.Cash(), factor * reward);
    }
}

TEST(Delivery, TakesNoMoreThanWasOrdered) {
    DeliveryWorld world;
    world.TakeOrder();
    // No frame runs before Complete adds the full order, so both batches lie on the stack
    // together. With four ordered, six are handed over and two must stay.
    world.HandPizzas(2);
    world.Complete();
    EXPECT_EQ(world.Get<Stacker>("Player").GetAllItemCount(), 2);
    EXPECT_EQ(Scene::FindAll<Item>().size(), 2);
}

TEST(Delivery, ThatRunsOutOfTimePaysNothingAndFreesThePlayer) {
    DeliveryWorld world;
    world.TakeOrder();
    world.HandPizzas(world.Ordered() - 1);
    // These 350 seconds use up nearly all of the time limit, and the wait for the truck to leave
    // covers the rest. Opening the menu twice in between must not leave the player held after the
    // order ends.
    world.Play(350);
    DeliveryUI::Instance->Open();
    DeliveryUI::Instance->Open();
    ASSERT_TRUE(world.WaitToSee(kMenu));
    ASSERT_TRUE(world.PlayUntil([] { return DeliveryWorld::Trucks() == 0; }, 30));

    EXPECT_TRUE(world.IsPlayerFree());
    EXPECT_FALSE(OnScreen("OpenDeliveryButton").IsShown());
    EXPECT_EQ(world.Cash(), 0);
    EXPECT_EQ(DeliveryManager::Instance->deliverySink->GetItemStack().GetAllItemCount(), 0);
    world.Mark();
    world.Play(5);
    EXPECT_EQ(world.Trucks(), 0) << "the next order waits for a minute";
}

TEST(Delivery, NeedsSomethingToAskForAndComesOnlyOnce) {
    DeliveryWorld world;
    // The Grill is inactive from the start, so without the Oven neither option can be ordered.
    world.Find("Oven").SetActive(false);
    world.Mark();
    world.Play(10);
    EXPECT_FALSE(world.Find("DeliveryBay/Spot").IsActive());

    world.Find("Oven").SetActive(true);
    world.Mark();
    world.TakeOrder();
    world.Mark();
    world.Play(10);
    EXPECT_EQ(world.Trucks(), 1);
}

TEST(DeliveryTruck, StopsAsNearAsItGetsToAPointOffTheRoad) {
    DeliveryWorld world("[0, 0, -50]");
    world.TakeOrder();
    EXPECT_EQ(world.Complete(), AsShown(world.Reward()));
}

}  // namespace
}  // namespace sh
