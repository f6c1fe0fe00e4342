#include "game/player/money/money_pile.h"

#include <ranges>

#include "engine/audio/feedback.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_id.h"
#include "game/foundation/world/proximity_switches.h"
#include "game/player/money/money.h"
#include "game/player/money/player_resources.h"

namespace sh {
namespace {

/// What the pile has still to hand over to the wallet.
constexpr RecordKind kPileRecord{"<pile's id>", SaveOrder::Place::AfterWallet};

constexpr float kTurnDuration = 0.3f;
const Vec3 kStackedEuler{0, 90, 0};
constexpr float kTimePerPiece = 0.01f;
constexpr float kDropInDelay = 2.1f;
/// A gift drops in from a ball of this radius that rests on the deposit spot.
constexpr float kDropInRadius = 2;

}  // namespace

SH_COMPONENT(MoneyPile);
SH_COMPONENT(CollectableMoneyPile);

void PileContent::Describe(Fields& fields) {
    fields.Optional("currentValueWithExp", currentValueWithExp).Optional("currentValue", currentValue);
    fields.Optional("currentPieces", currentPieces);
}

void MoneyPileBase::Describe(Fields& fields) {
    fields.Optional("saveDataID", saveDataID).Required("pooler", pooler).Optional("amountText", amountText);
    fields.Optional("moneyPickupFeedBack", moneyPickupFeedBack);
    fields.Required("depositLocation", depositLocation).Required("moneyRoot", moneyRoot);
    fields.Optional("moneyHeight", moneyHeight).Optional("moneyLength", moneyLength).Optional("moneyWidth", moneyWidth);
    fields.Optional("stackMaxColumns", stackMaxColumns).Optional("stackMaxRows", stackMaxRows);
    fields.Optional("stackMaxHeight", stackMaxHeight);
}

void MoneyPileBase::Check(Problems& problems) {
    ClaimSaveId(saveDataID, *this, problems);
}

void MoneyPileBase::OnStart() {
    collectCollider = Get<Collider>();
    collectCollider->SetEnabled(false);
    Load();
    RefreshText();
    Hub::on<HubEvent::SaveData>(this, &MoneyPileBase::OnSaveData);
}

void MoneyPileBase::OnSaveData() {
    // The game may not run again after a save, so what is still being handed over goes to the wallet at once.
    if (!leaving.empty() && PlayerResources::Instance) {
        while (!leaving.empty()) GiveNextPiece();
        PlayerResources::Instance->CreditCollected();
    }
    Save();
}

Vec3 MoneyPileBase::GetNextMoneyPosition(int index) const {
    const Vec3 cell(moneyWidth, moneyHeight, moneyLength);
    const Vec3 grid(stackMaxColumns, stackMaxHeight, stackMaxRows);
    if (index >= MaxPieces()) return moneyRoot->Position() + cell * grid * 0.5f;
    const int perLayer = stackMaxColumns * stackMaxRows;
    const Vec3 place(index % stackMaxColumns, index / perLayer, index % perLayer / stackMaxColumns);
    return moneyRoot->Position() + cell * (place + 0.5f - kRight * grid * 0.5f);
}

void MoneyPileBase::ThrowMoney(Vec3 fromPosition, std::int64_t value, std::int64_t expValue) {
    const int index = content.currentPieces;
    const bool stays = index < MaxPieces();
    if (stays) ++content.currentPieces;
    arriving.currentValue += value;
    arriving.currentValueWithExp += std::max<std::int64_t>(expValue, 0);
    // Whoever threw it may have stored already that it is gone.
    if (value > 0) Save();
    AddMoneyModel(fromPosition, index, [this, value, expValue, stays](Money& money) {
        arriving.currentValue -= value;
        arriving.currentValueWithExp -= std::max<std::int64_t>(expValue, 0);
        AddValue(value, expValue);
        collectCollider->SetEnabled(true);
        if (stays) {
            moneys.emplace_back(money);
        } else {
            money.Destroy();
        }
    });
}

void MoneyPileBase::AddMoneyModel(Vec3 fromPosition, int index, std::function<void(Money&)> onComplete) {
    const Ref<Money> money = Money::Spawn(*pooler, fromPosition, false);
    LocalRotateTo(money->Owner(), kStackedEuler, kTurnDuration);
    // The cell is asked for anew, as a lock may still be growing the pile.
    money->TossTo([self = Ref(this), index] { return self->GetNextMoneyPosition(index); })
        .OnComplete(this, [money, onComplete = std::move(onComplete)] { onComplete(*money); });
}

void MoneyPileBase::AddValue(std::int64_t amount, std::int64_t expValue) {
    content.currentValue += amount;
    content.currentValueWithExp += std::max<std::int64_t>(expValue, 0);
    RefreshText();
}

void MoneyPileBase::RefreshText() {
    if (amountText) amountText->SetText(MoneyToString(content.currentValue));
}

void MoneyPileBase::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other) && content.currentValue > 0) Take();
}

void MoneyPileBase::Take() {
    const int landed = static_cast<int>(moneys.size());
    if (content.currentPieces < landed) Log::Error("Error in money pile: {} {}", content.currentPieces, landed);
    ShareValueOut();
    content = {.currentPieces = std::max(content.currentPieces - landed, 0)};
    if (!handOver.IsRunning()) handOver = Run(GiveMoneyToPlayer());
    RefreshText();
    collectCollider->SetEnabled(false);
    if (moneyPickupFeedBack) moneyPickupFeedBack->Play();
    OnTaken();
    Save();
}

/// Spreads the amount over the landed pieces, the share with experience over the topmost, and lines them up to leave.
void MoneyPileBase::ShareValueOut() {
    if (moneys.empty()) moneys.push_back(Money::Spawn(*pooler, moneyRoot->Position(), false));
    const std::int64_t share = content.currentValue / std::ssize(moneys);
    std::int64_t valueGiven = 0;
    for (const Ref<Money>& money : moneys | std::views::reverse) {
        money->value = share;
        valueGiven += share;
        money->receiveExperience = content.currentValueWithExp > 0 && content.currentValueWithExp >= valueGiven;
    }
    moneys.front()->value += content.currentValue - valueGiven;
    leaving.insert(leaving.end(), moneys.begin(), moneys.end());
    moneys.clear();
}

// The record is stored in each frame that hands pieces over, in step with the wallet that gets them.
Routine MoneyPileBase::GiveMoneyToPlayer() {
    float usedTime = 0;
    while (!leaving.empty()) {
        GiveNextPiece();
        usedTime += kTimePerPiece;
        if (usedTime < Time::Delta()) continue;
        usedTime -= Time::Delta();
        Save();
        co_await NextFrame();
    }
    Save();
}

void MoneyPileBase::CreditAtOnce() {
    std::int64_t amount = 0;
    for (const Ref<Money>& money : leaving) amount += std::exchange(money->value, 0);
    PlayerResources::Instance->Credit(amount);
}

void MoneyPileBase::GiveNextPiece() {
    const Ref<Money> money = leaving.back();
    leaving.pop_back();
    PlayerResources::Instance->CollectMoney(*money);
}

PileContent MoneyPileBase::WithLeaving() const {
    PileContent whole = content;
    whole.currentValue += arriving.currentValue;
    whole.currentValueWithExp += arriving.currentValueWithExp;
    for (const Ref<Money>& money : leaving) {
        whole.currentValue += money->value;
        if (money->receiveExperience) whole.currentValueWithExp += money->value;
        ++whole.currentPieces;
    }
    return whole;
}

void MoneyPile::Load() {
    content = GameSaver::Load<PileContent>(saveDataID).value_or(PileContent{});
    const int pieces = content.currentValue > 0 ? std::clamp(content.currentPieces, 1, MaxPieces()) : 0;
    content.currentPieces = 0;
    for (int piece = 0; piece < pieces; ++piece) ThrowMoney(Position(), 0);
}

void MoneyPile::Save() const {
    GameSaver::Store(kPileRecord, saveDataID, WithLeaving());
}

void CollectableMoneyPile::Describe(Fields& fields) {
    MoneyPileBase::Describe(fields.Required("value", value));
}

void CollectableMoneyPile::Load() {
    savedData = GameSaver::Load<SavedData>(saveDataID).value_or(SavedData{});
    dropPending = !savedData.collected && value > 0;
    OnEnable();
    // The tutorial takes its first step later in this frame.
    if (savedData.collected) After(0, [this] { onCollected.Emit(); });
}

/// A lock that hides the pile ends its wait, which then starts over with the reveal.
void CollectableMoneyPile::OnEnable() {
    if (dropPending) After(kDropInDelay, [this] { DropIn(); });
}

void CollectableMoneyPile::DropIn() {
    if (!std::exchange(dropPending, false)) return;
    const std::int64_t pieces = std::min<std::int64_t>(MaxPieces(), value);
    for (int piece = 0; piece < pieces; ++piece) {
        ThrowMoney(depositLocation->Position() + (kUp + Random::InsideUnitSphere()) * kDropInRadius, value / pieces);
    }
    AddValue(value % pieces);
}

/// The gift reaches the wallet at once, and the wallet and the pile's record are written together in this frame: a
/// game killed at any later moment has either both or neither, and so gets the gift exactly once. Should it die
/// between the two, it gives the gift twice rather than not at all.
void CollectableMoneyPile::OnTaken() {
    savedData.collected = true;
    CreditAtOnce();
    Save();
    if (GameSaver::Instance) GameSaver::Instance->SaveState(saveDataID);
    onCollected.Emit();
}

void CollectableMoneyPile::Save() const {
    GameSaver::Store(kPileRecord, saveDataID, savedData);
}

}  // namespace sh
