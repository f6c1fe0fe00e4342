/*
 * Follows money from its source to the wallet and on to the pads that take it, checking at each
 * stage that the sum stays whole. Emitters, piles, gifts and rain give out pieces or amounts, the
 * player collects them by touch, and standing on a pad moves cash into it. Payments take time, so
 * for a while money has left one side and not reached the other. Several tests quit, reload or
 * restart from saved files in just that state, then compare the total with what was put in.
 */
#include "game/player/money/money.h"

#include <numeric>

#include "engine/physics/collider.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/util.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/session/game_handler.h"
#include "game/player/money/money_emitter.h"
#include "game/player/money/money_pile.h"
#include "game/player/money/money_rain.h"
#include "game/player/money/player_resources.h"
#include "game/player/progress/experience_manager.h"
#include "support/screen_helpers.h"
#include "support/test_restaurant.h"

namespace sh {
namespace {

// The till stands eight units from where the player starts, so what it throws stays on the floor
// until a test goes for it.
const std::string kTill = "{name: Till, at: [8, 0, 0], MoneyEmitter: {pooler: MoneyPool}}";
const std::string kPile = "{prefab: MoneyPile, name: Pile, at: [0, 0, 4], with: {id: pile}}";

// Scene-wide search also finds pieces that are still in the air, so those that cannot be collected
// yet are dropped.
std::vector<Ref<Money>> FloorMoney() {
    std::vector<Ref<Money>> pieces = Scene::FindAll<Money>();
    std::erase_if(pieces, [](const Ref<Money>& piece) { return !piece->IsCollectable(); });
    return pieces;
}

// Sorted, because the order in which the scene yields pieces says nothing about the payment.
std::vector<std::int64_t> FloorValues() {
    std::vector<std::int64_t> values;
    for (const Ref<Money>& piece : FloorMoney()) values.push_back(piece->value);
    std::ranges::sort(values);
    return values;
}

// The front piece is looked up anew on each pass, since a walk may collect others on the way. A
// recorded failure ends the loop, which could otherwise run forever when a piece cannot be
// reached.
void SweepFloor(TestRestaurant& world) {
    while (!FloorMoney().empty() && !testing::Test::HasFailure()) world.WalkTo(FloorMoney().front()->Position());
    world.Play(1);
}

/// A pad that only counts what it is paid.
class CountingPad : public Component, public IMoneyReceiver {
public:
    std::int64_t price = 0;
    std::int64_t received = 0;

    static CountingPad& At(Vec3 position, std::int64_t price) {
        const Ref<Object> object = Object::Create("Pad");
        object->SetPosition(position);
        // A trigger lets the player walk onto the pad instead of bumping into it.
        object->Add<SphereCollider>([](SphereCollider& sphere) { sphere.trigger = true; });
        return *object->Add<CountingPad>([price](CountingPad& pad) { pad.price = price; });
    }

    std::int64_t GetOriginalPrice() const override { return price; }
    std::int64_t GetCurrentPrice() const override { return price - received; }
    Ref<Object> GetPaymentTarget() const override { return Owner(); }
    // Adds without stopping at the price, so that an overpayment shows up in `received`.
    void Pay(std::int64_t amount) override { received += amount; }
    bool CanPay() const override { return true; }
    void PlayEffects() override {}
};

TEST(MoneyEmitter, CutsAPaymentIntoPiecesByItsSize) {
    // The pieces get equal whole shares and one of them takes the remainder too: 75 in four is 18
    // each with 3 left over, hence 21, and 1000 in six is 166 each with 4 left over, hence 170.
    const std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> cases{
        {1, {1}}, {75, {18, 18, 18, 21}}, {1000, {166, 166, 166, 166, 166, 170}}, {0, {}}};
    for (const auto& [payment, pieces] : cases) {
        TestRestaurant world(kTill);
        world.Get<MoneyEmitter>().EmitMoney(payment);
        world.Play(1.5);
        EXPECT_EQ(FloorValues(), pieces) << payment;
    }
}

TEST(Money, AllThatIsEmittedIsCollectedThoughTheEmitterGoesAndThePoolIsDry) {
    TestRestaurant world(kTill);
    // The pool may not grow and the till is gone before a frame has run, yet all 201 pieces must
    // still come down.
    world.Get<ObjectPooler>("MoneyPool").poolCanExpand = false;
    world.Get<MoneyEmitter>().EmitMoney(283, 200);
    world.Find("Till").Destroy();
    world.Play(1.5);
    EXPECT_EQ(FloorMoney().size(), 201U);

    SweepFloor(world);
    EXPECT_EQ(world.Cash(), 283);
    EXPECT_EQ(DataHandler::Instance->GetLong(DataType::TotalMoneyCollectedWithExp), 283);
    // The third is taken of the whole sum, 283 / 3 = 94. Rounding each piece down by itself would
    // earn nothing for a piece worth 1, so the remainders must carry over from piece to piece.
    EXPECT_EQ(ExperienceManager::Instance->GetExperience(), 283 / 3);
    EXPECT_EQ(world.Get<ObjectPooler>("MoneyPool").GetActiveAmount(), 0);
}

TEST(MoneyEmitter, FoldsNewPiecesIntoALyingOneOnACrowdedFloorWithoutLosingValue) {
    TestRestaurant world(kTill);
    MoneyEmitter& till = world.Get<MoneyEmitter>();
    // A piece spawned like this is worth 1, which is why the 600 emitted later make 601.
    const Ref<Money> host = Money::Spawn(*till.pooler, till.Position(), false);
    host->SetOnGround();
    // These crowd the floor but are never put on the ground, so they are not collectable and stay
    // out of FloorValues.
    for (int piece = 0; piece < 1000; ++piece) Money::Spawn(*till.pooler, {-30, 0, piece * 0.03f}, false);
    till.EmitMoney(600);
    world.Play(1.5);
    EXPECT_EQ(FloorValues(), std::vector<std::int64_t>{601});

    till.receiveExperience = false;
    till.EmitMoney(5);
    world.Play(1.5);
    EXPECT_EQ(FloorValues(), (std::vector<std::int64_t>{5, 601})) << "money without experience stays apart";
}

TEST(MoneyEmitter, ThrowsNothingBehindAWall) {
    // The wall fills x from 9.0 to 9.4, one unit beside the till, and is long enough in z that a
    // piece cannot simply land past its end.
    TestRestaurant world(kTill + ", {name: Wall, at: [9.2, 1, 0], BoxCollider: {size: [0.4, 2, 30]}}");
    world.Get<MoneyEmitter>().EmitMoney(1000, 40);
    world.Play(1.5);
    ASSERT_EQ(FloorMoney().size(), 41U);
    for (const Ref<Money>& piece : FloorMoney()) EXPECT_LT(piece->Position().x, 9.2f);
}

TEST(FloorMoney, LiesWhereItLayAfterAReopenAndStillEarnsItsExperience) {
    TestRestaurant world(kTill);
    MoneyEmitter& till = world.Get<MoneyEmitter>();
    till.EmitMoney(240, 20);
    world.Play(1.5);
    till.receiveExperience = false;
    till.EmitMoney(60, 20);
    // Read before the reopen, because `till` refers to an object of the scene that the reopen
    // replaces.
    const float farthest = till.randomTargetRadiusMax + 1;
    // Some of it is still in the air, and some still to be thrown.
    world.Play(0.3);
    world.Reopen();
    world.Play(1);

    const std::vector<std::int64_t> values = FloorValues();
    // Only the sum is compared, as the reopen may leave the money divided into other pieces than
    // were thrown.
    EXPECT_EQ(std::reduce(values.begin(), values.end()), 300);
    for (const Ref<Money>& piece : FloorMoney()) {
        EXPECT_LT(Distance(Flat(piece->Position()), Flat(world.Find("Till").Position())), farthest);
    }
    SweepFloor(world);
    EXPECT_EQ(world.Cash(), 300);
    // Of the 300 collected, the 60 emitted without experience must not count, so the mark has to
    // survive the reopen with each sum: 240 / 3 = 80.
    EXPECT_EQ(ExperienceManager::Instance->GetExperience(), 240 / 3);
}

TEST(Money, APieceTouchedInTheFirstFrameAddsToTheSavedTotal) {
    TestRestaurant world;
    world.SetCash(500);
    world.Restart();
    // Collected before the first step after the restart. A wallet that had not taken up its saved
    // 500 by then would end at 1 instead of 501.
    PlayerResources::Instance->CollectMoney(*Money::Spawn(world.Get<ObjectPooler>("MoneyPool"), Vec3(0), false));
    world.Step(2);
    EXPECT_EQ(world.Cash(), 501);
}

TEST(Wallet, PadsReceiveExactlyWhatIsDebited) {
    struct Case {
        std::int64_t cash, price;
    };
    // The cases cover a small price, a larger one, too little cash, and sums beyond 32 bits whose
    // last digits must stay exact. The third pays its 15, leaves the wallet at 0 and complains
    // once, not on every frame spent standing there.
    for (const auto [cash, price] :
         {Case{10, 3}, Case{5000, 1000}, Case{15, 100}, Case{9'000'000'007, 8'000'000'003}}) {
        TestRestaurant world;
        const CountingPad& pad = CountingPad::At({3, 0, 0}, price);
        int complaints = 0;
        Hub::on<HubEvent::BuyNotEnoughMoney>(&pad, [&] { ++complaints; });
        world.SetCash(cash);
        // The pad at x = 3 lies on the way to x = 6, so the player crosses it without stopping.
        world.WalkTo({6, 0, 0});
        EXPECT_EQ(pad.received, 0) << "running over a pad is free";

        world.WalkTo(pad.Position());
        world.Play(3);
        EXPECT_EQ(pad.received, std::min(cash, price));
        EXPECT_EQ(world.Cash(), cash - pad.received);
        EXPECT_EQ(complaints, cash < price ? 1 : 0);
    }
}

TEST(Wallet, LosesNothingWhenTheGameOrTheSceneEndsInMidPayment) {
    TestRestaurant world("{prefab: PayPad, name: Room, with: {id: room, price: {value: 4000}, picture: Pizza}}");
    // Looks the pad up on each call, because both ways of ending the game replace the scene.
    const auto paid = [&] { return 4000 - world.Get<IMoneyReceiver>("Room").GetCurrentPrice(); };
    world.SetCash(5000);
    for (const bool quit : {true, false}) {
        // Cash and payment together fall below 5000 only while a debited sum is still on its way
        // to the pad, which is the moment to interrupt. After the restart or reload, that sum must
        // be back on one side or the other.
        ASSERT_TRUE(world.PlayUntil([&] { return world.Cash() + paid() < 5000; }));
        if (quit) {
            world.Restart();
        } else {
            GameHandler::Reload();
        }
        world.Step();
        EXPECT_GT(paid(), 0);
        EXPECT_EQ(world.Cash() + paid(), 5000) << quit;
    }
}

TEST(Wallet, PaysThePadUnderfootAgainOnceALunchBreakHasPassed) {
    TestRestaurant world;
    world.Find("Hud").SetActive(true);
    CountingPad& pad = CountingPad::At({3, 0, 0}, 500);
    world.SetCash(300);
    world.WalkTo(pad.Position());
    ASSERT_TRUE(world.PlayUntil([&] { return pad.received == 300; }));
    TakeALunchBreak(world);
    // The player has not left the pad, so the missing 200 must be paid without stepping on it
    // anew.
    world.SetCash(1100);
    EXPECT_TRUE(world.PlayUntil([&] { return pad.received == 500; }, 5)) << "the pad took nothing";
}

TEST(Wallet, TakesBackWhatAVanishedPadDidNotGet) {
    TestRestaurant world;
    world.SetCash(5000);
    CountingPad& pad = CountingPad::At(Vec3(0), 4000);
    ASSERT_TRUE(world.PlayUntil([&] { return pad.received > 500; }));
    // Makes sure that part of the payment is under way when the pad goes; otherwise there would be
    // nothing to take back.
    ASSERT_LT(world.Cash() + pad.received, 5000);
    pad.Owner().Destroy();
    std::int64_t received = 0;
    // Notes the pad's count at the end of the frame, since the pad cannot be read once it is gone.
    // The routine runs on the wallet, which outlives the pad.
    PlayerResources::Instance->Run(Util::EndOfFrame([&] { received = pad.received; }));
    world.Play(2);
    EXPECT_LT(received, 4000);
    // With 4000 in the wallet, 800 received and 200 under way, for example, the wallet must end at
    // 4200.
    EXPECT_EQ(world.Cash() + received, 5000);
}

TEST(Wallet, GoesOnPayingAPadThatItsVanishingForerunnerRevealedUnderfoot) {
    // Both pads lie at the player's starting point, and the second becomes payable only when the
    // first is paid off. The player never moves, so the wallet must find the new pad by itself:
    // 5000 - 10 - 4000 = 990.
    TestRestaurant world(R"(
      {prefab: PayPad, with: {id: first, price: {value: 10}, then: [Second]}},
      {prefab: PayPad, name: Second, with: {id: second, price: {value: 4000}, reveals: [Lamp]}}, {name: Lamp})");
    world.SetCash(5000);
    EXPECT_TRUE(world.PlayUntil([&] { return world.Find("Lamp").IsActive(); }));
    EXPECT_EQ(world.Cash(), 990);
}

TEST(MoneyPile, KeepsItsAmountAndExperienceShareOverARestartAndAnEarlyTouch) {
    TestRestaurant world(kPile);
    // In all 200 * 9 = 1800 goes in, but only the first 20 deposits carry experience, 20 * 9 =
    // 180.
    for (int deposit = 0; deposit < 200; ++deposit) world.Get<MoneyPile>().ThrowMoney(Vec3(0), 9, deposit < 20 ? 9 : 0);
    world.Play(1);
    world.Reopen();
    // Moved before a frame has run, so that the pile is touched as early as possible after
    // loading.
    world.Find("Player").SetPosition(world.Find("Pile").Position());
    world.Play(4);
    EXPECT_EQ(world.Cash(), 1800);
    EXPECT_EQ(DataHandler::Instance->GetLong(DataType::TotalMoneyCollectedWithExp), 180);
}

TEST(MoneyPile, HandsOverItsAmountWholeWheneverTheGameIsKilled) {
    // Taken at moments after a reopen that let the pass of the saves fall into the hand-over, and just after the pass,
    // when it is longest until the next.
    for (const double takenAt : {3.3, 3.5, 4.2}) {
        SCOPED_TRACE(fmt::format("taken {} s after a reopen", takenAt));
        TestRestaurant world(kPile);
        for (int deposit = 0; deposit < 200; ++deposit) world.Get<MoneyPile>().ThrowMoney(Vec3(0), 9);
        world.Play(1);
        world.Reopen();
        // Every state that a kill leaves, at a frame or just before a rename, while the pile is handed over and saved.
        std::vector<TestWorld::SavedFiles> kills;
        const auto noteKill = [&] {
            if (kills.empty() || kills.back() != world.FilesOnDisk()) kills.push_back(world.FilesOnDisk());
        };
        WatchRenames([&](const std::filesystem::path&) { noteKill(); });
        world.Play(takenAt);
        world.Find("Player").SetPosition(world.Find("Pile").Position());
        for (int frame = 0; frame < 10 / TestWorld::kStep; ++frame) {
            noteKill();
            world.Step();
        }
        // Stops the recording before the restarts below, whose own saves would otherwise add to
        // the list while it is being walked. The callback also refers to locals that end with this
        // loop pass.
        WatchRenames({});
        ASSERT_EQ(world.Cash(), 1800);
        for (std::size_t kill = 0; kill < kills.size(); ++kill) {
            world.RestartKilled(kills[kill]);
            world.Step(5);
            // The pile and the wallet are added up because a kill may leave the amount in either.
            // Only a shortfall fails here.
            EXPECT_GE(world.Cash() + world.Get<MoneyPile>().GetValue(), 1800)
                << "kill " << kill << " of " << kills.size();
        }
    }
}

TEST(StartingCash, IsGivenOnceInFullEvenWhenTheGameQuitsDuringTheHandOver) {
    TestRestaurant world("{prefab: StartingCash, name: Gift, with: {id: gift, value: 1001}}");
    int tutorialEvents = 0;
    world.Get<CollectableMoneyPile>().AddTutorialEventListener([&] { ++tutorialEvents; });
    // Switching the gift off and on before it is taken must neither pay it twice nor send the
    // tutorial event twice.
    world.Find("Gift").SetActive(false);
    world.Find("Gift").SetActive(true);
    ASSERT_TRUE(world.PlayUntil([&] { return world.Cash() > 0; }));
    EXPECT_EQ(world.Cash(), 1001) << "the pieces still on their way are worth nothing more";
    // The full sum is already credited while pieces still fly, so reopening now must neither drop
    // it nor give the gift again.
    world.Reopen();
    world.Play(5);
    EXPECT_EQ(world.Cash(), 1001);
    EXPECT_EQ(tutorialEvents, 1);
    EXPECT_EQ(ExperienceManager::Instance->GetExperience(), 0);
}

const std::string kGift = R"(
  {prefab: StartingCash, name: Gift, at: [0, 0, 4], with: {id: gift, value: 1000}},
  {prefab: PayPad, name: Other, at: [6, 0, 0], with: {id: other, price: {value: 500}}})";

/// What the gift has given, in the wallet and on the floor.
std::int64_t GiftHad(TestRestaurant& world) {
    return TestRestaurant::Cash() + world.Get<CollectableMoneyPile>().GetValue();
}

TEST(StartingCash, IsHadOnceWheneverTheGameIsKilled) {
    TestRestaurant world(kGift);
    // Waits for the gift to hold its full value before the player is moved onto it, so that the
    // first snapshot already contains a gift to be had.
    ASSERT_TRUE(world.PlayUntil([&] { return GiftHad(world) == 1000; }));
    world.Find("Player").SetPosition(world.Find("Gift").Position());
    std::vector<TestWorld::SavedFiles> kills;
    for (int frame = 0; frame < 8 / TestWorld::kStep; ++frame) {
        if (kills.empty() || kills.back() != world.FilesOnDisk()) kills.push_back(world.FilesOnDisk());
        world.Step();
    }
    ASSERT_EQ(TestRestaurant::Cash(), 1000);
    for (std::size_t kill = 0; kill < kills.size(); ++kill) {
        world.RestartKilled(kills[kill]);
        world.Play(5);
        // Exact, unlike the check for the pile: a sum of 2000 would mean the gift was had twice,
        // and 0 that it was lost.
        EXPECT_EQ(GiftHad(world), 1000) << "kill " << kill << " of " << kills.size();
    }
}

TEST(MoneyRain, WithoutTablesFallsWholeRoundThePlayerAndEarnsNoExperience) {
    TestRestaurant world;
    MoneyRain& rain = *MoneyRain::Instance;
    const RoutineHandle countDown = rain.Run(rain.CountDown());
    // The two checks bracket the end of the countdown between 6.8 and 7.4 seconds.
    world.Play(6.8);
    EXPECT_TRUE(countDown.IsRunning());
    world.Play(0.6);
    EXPECT_FALSE(countDown.IsRunning());

    // Started directly, without the countdown, so the amount is known and the sweep must bring in
    // exactly that.
    rain.Run(rain.RainMoney(12'345));
    world.Play(4);
    SweepFloor(world);
    EXPECT_EQ(world.Cash(), 12'345);
    EXPECT_EQ(ExperienceManager::Instance->GetExperience(), 0);
}

}  // namespace
}  // namespace sh
