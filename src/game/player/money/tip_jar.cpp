/*
 * Fills a jar with tips, bursts it when the player collects it, and credits the content to the
 * wallet. Money passes through three counters: moneyInJar is the content, owedToPlayer waits for
 * PayOut after a burst, and owedToJar is what DoubleValue has still to pour in. Once loaded, the
 * content changes through SetValue, which also saves and redraws. The exploding flag covers a
 * burst and its cooldown, when tips still add up but the jar is neither collected nor resized.
 * EnsureLoaded has to run before the content or the jar's own collider is used.
 */
#include "game/player/money/tip_jar.h"

#include "engine/audio/feedback.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "game/ads/ads_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/core/util.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_id.h"
#include "game/foundation/world/piece_exploder.h"
#include "game/foundation/world/proximity_switches.h"
#include "game/player/money/money.h"
#include "game/player/money/player_resources.h"
#include "game/player/progress/experience_manager.h"

namespace sh {
namespace {

/// What the jar has still to hand over to the wallet.
constexpr RecordKind kJarRecord{"<jar's id>", SaveOrder::Place::AfterWallet};

/// Customers stand along world +z from the jar, which therefore has to face that way.
constexpr float kUnturned = 0.99f;
constexpr float kCustomerDistance = 1.5f;
constexpr float kCustomerScatter = 0.5f;
constexpr float kPadDelay = 1.5f;
constexpr float kSwellDuration = 0.3f;

constexpr float kSquashedScale = 0.7f;
constexpr float kSquashDuration = 0.3f;
constexpr float kReboundDuration = 0.1f;
constexpr float kBurstMagnitude = 4;
// A shower piece takes 0.2 + 0.3 + 0.4 = 0.9 seconds to land, so the wallet is credited just after
// the pieces arrive.
constexpr float kPayoutDelay = 1;

constexpr float kMostShowerPieces = 40;
/// A jar that is this full gives the biggest shower.
constexpr float kFullShower = 0.8f;
constexpr float kMouthHeight = 0.8f;

constexpr float kDoublingDelay = 0.7f;
constexpr float kDoublingsPerSecond = 1.4f;

/// `amount` as a share of `whole`, which counts as at least 1.
float ShareOf(std::int64_t amount, std::int64_t whole) {
    return static_cast<float>(amount) / static_cast<float>(std::max<std::int64_t>(whole, 1));
}

/// A piece that is only for show: it shoots out, hangs in the air, and dives into the player.
void ShowerPiece(ObjectPooler& pool, Vec3 from, float strength) {
    constexpr float kLift = 0.3f, kChestHeight = 1, kLandingScatter = 0.1f;
    constexpr float kRiseDuration = 0.2f, kHangDuration = 0.3f, kDiveDuration = 0.4f;
    const Vec3 spread(2, 1, 2);

    const Ref<Money> piece = Money::Spawn(pool, from, false);
    const Vec3 peak = from + kUp * kLift + spread * strength * Random::InsideUnitSphere();
    const Vec3 offset = kUp * kChestHeight + Random::InsideUnitSphere() * kLandingScatter;
    const auto dive = [piece, peak, offset](float t) {
        piece->Owner().SetPosition(Lerp(peak, PlayerResources::Instance->Position() + offset, t));
    };
    Sequence(piece)
        .Append(MoveTo(piece->Owner(), peak, kRiseDuration).WithEase(Ease::OutCubic))
        .Pause(kHangDuration)
        .Append(Tween(piece, kDiveDuration, dive).WithEase(Ease::InSine))
        .OnComplete(piece, [piece] { piece->Destroy(); });
}

}  // namespace

SH_COMPONENT(TipJar);
SH_COMPONENT(TipJarRVProxy);

void TipJar::Describe(Fields& fields) {
    fields.Optional("saveDataID", saveDataID).Required("jarPiecesPrefab", jarPiecesPrefab);
    fields.Optional("collectCooldown", collectCooldown).Required("pooler", pooler).Required("jarModel", jarModel);
    fields.Required("amountText", amountText).Optional("initialMoneyInJar", initialMoneyInJar);
    fields.Required("maxMoneyInJar", maxMoneyInJar).Optional("maxMoneyInJarPerLevel", maxMoneyInJarPerLevel);
    fields.Required("moneyPickupFeedBackV1", moneyPickupFeedBackV1);
    fields.Required("moneyPickupFeedBackV2", moneyPickupFeedBackV2).Required("jarModelsRoot", jarModelsRoot);
    fields.Required("rvZone", rvZone).Optional("showRVFromLevel", showRVFromLevel);
    fields.Optional("minValueForRV", minValueForRV).Required("collectEnterZone", collectEnterZone);
    fields.Required("moneyModelsRoot", moneyModelsRoot).Required("maxedSign", maxedSign);
}

void TipJar::Check(Problems& problems) {
    ClaimSaveId(saveDataID, *this, problems);
    // A z of 0.99 is about 8 degrees off the axis, so slight turns pass.
    if (Owner().Forward().z < kUnturned) problems.Add(Origin(), "a tip jar must not be turned");
}

// The jar is collected by touch for the first kPadDelay seconds, and from the pad after that. With
// noTipJarRV set it stays with touch. Loading comes first because it also finds the touch
// collider.
void TipJar::OnEnable() {
    EnsureLoaded();
    fastCollectCollider->SetEnabled(true);
    collectEnterZone->Disable();
    if (DataHandler::Settings().noTipJarRV) return;
    After(kPadDelay, [this] {
        fastCollectCollider->SetEnabled(false);
        collectEnterZone->Enable();
    });
}

void TipJar::OnStart() {
    RefreshDynamic();
    MakeJarPieces();
    Hub::on<HubEvent::LevelUpEnd>(this, &TipJar::RefreshDynamic);
    // Pays what a burst still owes without waiting out kPayoutDelay, because SetValue(0) has
    // already taken that money out of the jar's record.
    Hub::on<HubEvent::SaveData>(this, &TipJar::PayOut);
    Hub::on<HubEvent::SettleMoney>(this, &TipJar::PayOut);
}

// The body runs once, whether OnEnable or a getter comes first. Without a stored record the
// initial amount counts, and a negative amount becomes 0.
void TipJar::EnsureLoaded() {
    if (std::exchange(loaded, true)) return;
    fastCollectCollider = Get<Collider>();
    maxMoneyInJar.Init();
    maxMoneyInJarPerLevel.Init();
    minValueForRV.Init();
    moneyInJar = std::max<std::int64_t>(GameSaver::Load<std::int64_t>(saveDataID).value_or(initialMoneyInJar), 0);
}

std::int64_t TipJar::GetValue() {
    EnsureLoaded();
    return moneyInJar;
}

std::int64_t TipJar::GetMaxValue() {
    EnsureLoaded();
    const std::int64_t base = maxMoneyInJar;
    const std::int64_t perLevel = maxMoneyInJarPerLevel;
    return base + perLevel * ExperienceManager::Instance->GetLevel();
}

void TipJar::SetValue(std::int64_t value) {
    moneyInJar = value;
    Save();
    RefreshDynamic();
}

void TipJar::Save() const {
    GameSaver::Store(kJarRecord, saveDataID, moneyInJar + owedToJar);
}

void TipJar::AddValue(std::int64_t amount, bool overLoad) {
    // GetValue loads the record before moneyInJar is used below. With a maximum of 100 and a
    // content of 90, a tip of 25 adds 10, or all 25 with overLoad. A content already above the
    // maximum leaves a room of 0, not a negative one, so a tip does not cut it back.
    const std::int64_t room = std::max<std::int64_t>(GetMaxValue() - GetValue(), 0);
    SetValue(moneyInJar + (overLoad ? amount : std::min(amount, room)));
    if (!exploding && IsCollectedFromPad()) collectEnterZone->Enable();
}

void TipJar::AddValueToMax() {
    if (GetValue() < GetMaxValue()) AddValue(GetMaxValue() - moneyInJar, false);
}

bool TipJar::IsCollectedFromPad() const {
    return !fastCollectCollider->IsEnabled();
}

void TipJar::ThrowMoney(Vec3 fromPosition, std::int64_t amount) {
    const Ref<Money> tip = Money::Spawn(*pooler, fromPosition, false);
    tip->TossTo([jar = jarModel] { return jar->Position(); }).OnComplete(this, [this, tip, amount] {
        AddValue(amount, false);
        tip->Destroy();
    });
}

Vec3 TipJar::GetCustomerPosition() const {
    return Position() + kForward * kCustomerDistance + Util::V3(Random::InsideUnitCircle() * kCustomerScatter);
}

// Display

void TipJar::RefreshDynamic() {
    RefreshText();
    RefreshMoneyModels();
    RefreshModelSize();
    RefreshRvVisibility();
}

void TipJar::RefreshText() {
    amountText->SetText(MoneyToString(GetValue()) + " / " + MoneyToString(GetMaxValue()));
}

void TipJar::RefreshMoneyModels() {
    const int count = moneyModelsRoot->ChildCount();
    // With 5 models and a maximum of 100 the step is 20: a content of 45 shows 1 + 45 / 20 = 3
    // models, and 80 or more shows them all. If the maximum is below the number of models the step
    // is 0, which must not be divided by, and one model stands for any content.
    const std::int64_t step = count == 0 ? 0 : GetMaxValue() / count;
    const std::int64_t shown = moneyInJar == 0 ? 0 : 1 + (step == 0 ? 0 : moneyInJar / step);
    for (int index = 0; index < count; ++index) moneyModelsRoot->Child(index)->SetActive(index < shown);
    maxedSign->SetActive(moneyInJar >= GetMaxValue());
}

// Keeps off during a burst, whose own tweens scale the same object. At the plain maximum the share
// is 0.5, which OutSine lifts to about 0.71, so the jar stands at 1.71 times its size.
void TipJar::RefreshModelSize() {
    if (exploding) return;
    // Doubling can fill the jar to twice its maximum, where it has twice its size.
    const float scale = 1 + Eased(Ease::OutSine, Clamp01(ShareOf(moneyInJar, 2 * GetMaxValue())));
    KillTweens(jarModelsRoot);
    ScaleTo(jarModelsRoot, scale, kSwellDuration).WithEase(Ease::OutBack);
}

void TipJar::RefreshRvVisibility() {
    const std::int64_t least = minValueForRV;
    const bool offered =
        !DataHandler::Settings().noTipJarRV && ExperienceManager::Instance->GetLevel() >= showRVFromLevel;
    rvZone->SetActive(offered && moneyInJar >= least && moneyInJar <= GetMaxValue());
}

// Collecting

void TipJar::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other)) OnEnter();
}

void TipJar::OnEnter() {
    if (GetValue() <= 0 || exploding) return;
    if (tutorialEventCallback) tutorialEventCallback();
    (DataHandler::Settings().useOldTipjarFeedback ? moneyPickupFeedBackV1 : moneyPickupFeedBackV2)->Play();
    Run(Explode());
}

Routine TipJar::Explode() {
    exploding = true;
    KillTweens(jarModelsRoot);
    const Vec3 scale = jarModelsRoot->LocalScale();
    co_await ScaleTo(jarModelsRoot, scale * kSquashedScale, kSquashDuration);
    co_await ScaleTo(jarModelsRoot, scale, kReboundDuration).WithEase(Ease::InCubic);

    jarModel->SetActive(false);
    moneyModelsRoot->SetActive(false);
    currenJarPieces->Explode(PieceExploderExplosionType::FromRoot, kBurstMagnitude);
    // Read only now, so tips that land during the 0.4 seconds of squash and rebound are paid too.
    // SetValue(0) has to follow, as it clears the amount.
    GiveMoneyToPlayer(moneyInJar);
    SetValue(0);
    collectEnterZone->Disable();

    co_await Seconds(collectCooldown);
    Restore();
}

// The flag is cleared first, or RefreshDynamic would not resize the jar, which now swells up from
// a scale of 0. The old pieces have burst, so a new set is cloned. Tips that came during the
// cooldown could not enable the pad, which is made up for at the end.
void TipJar::Restore() {
    exploding = false;
    jarModel->SetActive(true);
    moneyModelsRoot->SetActive(true);
    currenJarPieces->Owner().Destroy();
    MakeJarPieces();
    jarModelsRoot->SetLocalScale(0);
    RefreshDynamic();
    if (moneyInJar > 0 && IsCollectedFromPad()) collectEnterZone->Enable();
}

void TipJar::MakeJarPieces() {
    const Ref<Object> pieces = jarPiecesPrefab->Owner().Clone(jarModel->Parent());
    pieces->SetLocalPosition(jarModel->LocalPosition());
    pieces->SetLocalRotation(jarModel->LocalRotation());
    currenJarPieces = pieces->Get<PieceExploder>();
    currenJarPieces->Initialize();
}

void TipJar::GiveMoneyToPlayer(std::int64_t value) {
    // 210 in a jar for 1000 gives 0.21 / 0.8 = 0.2625, and 10.5 pieces are rounded up to 11. From
    // 80% on the shower has all 40.
    const float strength = Clamp01(ShareOf(value, GetMaxValue()) / kFullShower);
    const auto pieces = static_cast<int>(std::ceil(strength * kMostShowerPieces));
    for (int piece = 0; piece < pieces; ++piece) {
        ShowerPiece(*pooler, jarModel->Position() + kUp * kMouthHeight, strength);
    }
    owedToPlayer += value;
    After(kPayoutDelay, [this] { PayOut(); });
}

void TipJar::PayOut() {
    if (owedToPlayer == 0) return;
    // The event carries the new total, not the gain: 500 held and 120 owed send 620. The exchange
    // clears the debt, so a delayed call that comes after an early payout finds 0 and returns.
    Hub::emit<HubEvent::MoneyChange>(DataHandler::Instance->GetLong(DataType::Money) + std::exchange(owedToPlayer, 0));
}

// Doubling

void TipJar::OnRVEnter() {
    AdsHandler::Instance->UseRewarded("TipJar", this, [this](bool watched) {
        if (watched) Run(DoubleValue());
    });
}

Routine TipJar::DoubleValue() {
    // Read before the wait, so that a jar collected meanwhile still brings the reward.
    const std::int64_t totalValue = moneyInJar;
    owedToJar += totalValue;
    Save();
    co_await Seconds(kDoublingDelay);
    // At 60 frames per second this gives 42 frames, so 1000 pours in at 23 a frame and takes 44
    // frames, the last with 11. The floor of 1 keeps small sums moving: 20 takes 20 frames.
    const auto frames = static_cast<int>(static_cast<float>(Engine::Current().targetFrameRate) / kDoublingsPerSecond);
    const std::int64_t valuePerFrame = std::max<std::int64_t>(totalValue / std::max(frames, 1), 1);
    while (owedToJar > 0) {
        const std::int64_t amount = std::min(owedToJar, valuePerFrame);
        // Deducted before AddValue saves, because Save adds both counters. With 1000 in the jar
        // the first step leaves 977 owed and 1023 inside, still 2000; the other order would record
        // 23 too much.
        owedToJar -= amount;
        AddValue(amount, true);
        co_await NextFrame();
    }
}

}  // namespace sh
