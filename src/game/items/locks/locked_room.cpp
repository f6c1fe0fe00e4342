/*
 * Lets a room be paid open bit by bit. Initialize() takes the remaining price from the save, or
 * the full price if there is none, and opens a paid room with a skipped reveal. Pay() then counts
 * the price down, stores it and opens the room once nothing is left. The trigger callbacks take no
 * money: they show the tile's info and swell the pad, while CanPay() tells whether payment is
 * possible.
 */
#include "game/items/locks/locked_room.h"

#include "engine/physics/collider.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_id.h"
#include "game/foundation/world/proximity_switches.h"
#include "game/items/zones/tile_info.h"

namespace sh {
namespace {

/// What is left to pay into the room.
constexpr RecordKind kRoomRecord{"<room's id>", SaveOrder::Place::BeforeWallet};

/// A pad that appears under the player's feet does not take money straight away.
constexpr float kActivateDelay = 0.7f;

}  // namespace

SH_COMPONENT(LockedRoom);

void LockedRoom::Describe(Fields& fields) {
    GenericLock::Describe(fields);
    fields.Required("originalPrice2", originalPrice2)
        .Optional("alwaysUnlock", alwaysUnlock)
        .Optional("triggerCollider", triggerCollider)
        .Required("saveDataID", saveDataID)
        .Optional("pemvarEventId", pemvarEventId)
        .Optional("ID_STR", ID_STR);
    DescribePad(fields);
}

void LockedRoom::Check(Problems& problems) {
    GenericLock::Check(problems);
    ClaimSaveId(saveDataID, *this, problems);
    if (!alwaysUnlock && originalPrice2.relativeValue <= 0 && originalPrice2.value <= 0) {
        problems.Add(Origin(), fmt::format("{} has no price, so nobody can pay it open", Owner().Path()));
    }
}

void LockedRoom::OnEnable() {
    if (!triggerCollider) triggerCollider = Get<Collider>();
    // CanPay() reads this state, so switching the collider off holds back payments for the 0.7 s.
    triggerCollider->SetEnabled(false);
    After(kActivateDelay, [this] { triggerCollider->SetEnabled(true); });
}

std::optional<std::int64_t> LockedRoom::LoadPrice() const {
    // The record under saveDataID wins. The old name is a fallback for rooms not yet stored that
    // way, and an empty result means that neither exists.
    if (const auto saved = GameSaver::Load<std::int64_t>(saveDataID)) return saved;
    return GameSaver::Peek<std::int64_t>(GameSaver::GetId(ID_STR, Owner()));
}

void LockedRoom::Initialize(bool /*unlocked*/) {
    if (IsInitialized()) return;
    MeasurePad();
    const std::optional<std::int64_t> saved = alwaysUnlock ? 0 : LoadPrice();
    price = saved.value_or(GetOriginalPrice());
    // Without a record the room stays shut, even if its price comes out as 0. A record of 250
    // leaves 250 to pay; a record of 0, or alwaysUnlock, counts as paid.
    const bool paid = saved && price <= 0;
    GenericLock::Initialize(paid);
    if (paid) Unlock(true);
    Refresh();
}

void LockedRoom::Pay(std::int64_t amount) {
    // May fall below zero: paying 50 into the last 30 leaves -20, which is shown as 0 and counts
    // as paid at the next load.
    price -= amount;
    // Stored before the unlock, because the lock itself saves nothing and a load reopens the room
    // from this number.
    GameSaver::Store(kRoomRecord, saveDataID, price);
    Refresh();
    if (price <= 0 && !IsUnlocked()) Unlock(false);
}

bool LockedRoom::CanPay() const {
    return triggerCollider && triggerCollider->IsEnabled() && !IsUnlocked();
}

void LockedRoom::Refresh() {
    RefreshText(*this, MoneyToString(std::max<std::int64_t>(price, 0)));
    RefreshDropAreaValue();
}

void LockedRoom::Unlock(bool skip) {
    FinishSwelling();
    GenericLock::Unlock(skip);
    ReportPurchase();
    if (tileInfo) tileInfo->Hide(false);
    // A load reopens the room with `skip`, which must not count as buying it again.
    if (!skip) SendBuyEvent();
}

void LockedRoom::SendBuyEvent() const {
    if (pemvarEventId.empty()) return Log::Warning("Pemvar event id is empty");
    if (PemvarHandler::Instance) PemvarHandler::Instance->SendBuyEvent(pemvarEventId + "-Unlock");
}

void LockedRoom::OnUnlockAction() {
    // Sent when the reveal starts to grow things, so after a payment it follows the delay instead
    // of coming at once.
    Hub::emit<HubEvent::LockedRoomUnlocked>(this);
}

void LockedRoom::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || IsUnlocked()) return;
    if (tileInfo) {
        tileInfo->SetUnlockInfo(GetOriginalPrice());
        tileInfo->Show();
    }
    Swell(true);
}

void LockedRoom::OnTriggerExit(Collider& other) {
    if (IsPlayer(other) && !IsUnlocked()) Swell(false);
}

}  // namespace sh
