/*
 * Turns a reward into coins that pop out of a spawn point, hover and fly to the money counter. A
 * burst first books each coin's share in `unpaidShares`, then launches the coins in batches; a
 * share leaves that map when its coin lands, or earlier when the game saves or settles the money.
 * The map is therefore the record of what is still to be credited, whatever the animation is
 * doing. Bursts may overlap, so the stage is shown and hidden by a count of running bursts.
 */
#include "game/screens/hud/money_spawner_ui.h"

#include "engine/audio/feedback.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_document.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/views/ui.h"

namespace sh {

SH_COMPONENT(MoneySpawnerUI);

namespace {

constexpr int kCoinsPerBatch = 10;
constexpr float kBatchInterval = 0.01f;
constexpr float kBurstTail = 1.1f;

constexpr float kSpawnScatter = 0.2f;
constexpr float kPopDelay = 0.05f;
constexpr float kPopSeconds = 0.3f;
const Vec3 kPopReach = 1.2f * Vec3(1, 1.6f, 0.6f);
constexpr float kLandingScale = 0.3f;
constexpr float kLandingDepth = 2;

/// How long a coin hovers, and how long it then flies.
float RandomLegSeconds() {
    return Random::Range(0.3f, 0.4f);
}

Vec3 RandomInCube(float reach) {
    return {Random::Range(-reach, reach), Random::Range(-reach, reach), Random::Range(-reach, reach)};
}

// The event carries the new total, not the gain: with 500 stored, an amount of 25 announces 525.
void Credit(std::int64_t amount) {
    Hub::emit<HubEvent::MoneyChange>(DataHandler::Instance->GetLong(DataType::Money) + amount);
}

}  // namespace

void MoneySpawnerUI::Describe(Fields& fields) {
    fields.Required("renderingRoot", renderingRoot).Required("spawnLocation", spawnLocation);
    fields.Required("coinTemplate", coinTemplate).Required("renderingCamera", renderingCamera);
    fields.Optional("spawningFeedback", spawningFeedback).Optional("receivedFeedback", receivedFeedback);
}

void MoneySpawnerUI::OnStart() {
    moneySpawnerRoot = Get<UiDocument>()->Root()->Require("MoneySpawner");
    moneyRoot = Ui::Instance->rootElement->Require("MoneyDisplay");
    ShowCoins(false);
    Hub::on<HubEvent::SaveData>(this, &MoneySpawnerUI::CreditCoinsInFlight);
    Hub::on<HubEvent::SettleMoney>(this, &MoneySpawnerUI::CreditCoinsInFlight);
}

Routine MoneySpawnerUI::SpawnMoneyRoutine(int pieces, std::int64_t value) {
    if (spawningHappening++ == 0) ShowCoins(true);
    if (spawningFeedback) spawningFeedback->Play();

    const int firstCoinId = nextCoinId;
    // The whole value is booked before the first launch, so a save between batches pays for the
    // coins still to come as well. The last coin takes the remainder: 103 over 20 coins is 5 each
    // and 8 for the last.
    for (int i = 0; i < pieces; ++i)
        unpaidShares[nextCoinId++] = value / pieces + (i == pieces - 1 ? value % pieces : 0);
    for (int i = 0; i < pieces; ++i) {
        LaunchCoin(firstCoinId + i);
        if (i > 0 && i % kCoinsPerBatch == 0) co_await Seconds(kBatchInterval);
    }

    co_await Seconds(kBurstTail);
    if (--spawningHappening == 0) ShowCoins(false);
}

Vec2 MoneySpawnerUI::GetUiPosition(const Element& element) {
    const Vec2 share = element.Bounds().Center() / Panel::kSize;
    return {share.x, 1 - share.y};
}

Tween MoneySpawnerUI::MoveObjectToUi(Ref<Object> model, Vec2 uiPosition, float endScale, float duration) {
    const Camera& targetCamera = *Instance->renderingCamera;
    const Ref<Object> eye = targetCamera.Owner();
    // The goal is in the camera's own space, so it stays on the same spot of the screen if the
    // camera moves during the flight.
    const Vec3 goal = eye->ToLocal(targetCamera.ScreenToWorld({uiPosition * targetCamera.PixelSize(), kLandingDepth}));
    // The object is hung on the camera only when this part of the sequence begins, as a coin's pop
    // before it moves in world space.
    return Sequence(model)
        .Call(model, [=] { model->SetParent(eye); })
        .Append(LocalMoveTo(model, goal, duration).WithEase(Ease::InSine))
        .Join(ScaleTo(model, endScale, duration).WithEase(Ease::InSine));
}

void MoneySpawnerUI::ShowCoins(bool shown) {
    renderingRoot->SetActive(shown);
    moneySpawnerRoot->SetDisplay(shown);
}

void MoneySpawnerUI::LaunchCoin(int coinId) {
    const Vec3 start = spawnLocation->Position() + RandomInCube(kSpawnScatter);
    const Ref<Object> coin = coinTemplate->Clone(start, FromEuler(RandomInCube(180)), renderingRoot);
    coin->layer = "UI";
    coin->SetActive(true);

    const float endScale = kLandingScale * coin->LocalScale().x;
    Sequence(coin)
        .Pause(kPopDelay)
        .Append(MoveTo(coin, start + Random::InsideUnitSphere() * kPopReach, kPopSeconds).WithEase(Ease::OutQuad))
        .Pause(RandomLegSeconds())
        .Append(MoveObjectToUi(coin, GetUiPosition(*moneyRoot), endScale, RandomLegSeconds()))
        .OnComplete(this, [this, coin, coinId] {
            coin->Destroy();
            LandCoin(coinId);
        });
}

void MoneySpawnerUI::LandCoin(int coinId) {
    if (receivedFeedback) receivedFeedback->Play();
    // `extract` removes the share, so a coin is paid once. One that was paid ahead finds no entry
    // and only plays the feedback.
    if (const auto share = unpaidShares.extract(coinId)) Credit(share.mapped());
}

// The game may not run again after a save, so what is still in the air is paid now and those coins land empty.
void MoneySpawnerUI::CreditCoinsInFlight() {
    std::int64_t owed = 0;
    // The map is emptied before the credit, so a save or settlement set off by it finds nothing
    // left to pay.
    for (const auto& [coinId, share] : std::exchange(unpaidShares, {})) owed += share;
    if (owed != 0) Credit(owed);
}

}  // namespace sh
